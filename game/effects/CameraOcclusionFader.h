#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace engine

// Keeps the player's character in sight: walls and props on the "Solid" layer between the camera
// and the character turn see-through (their colour's alpha down to _fadedAlpha) and come back once
// the view is clear. Rays go to the character's feet, middle and head, so a wall that hides only
// part of it still fades.
class CameraOcclusionFader : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<CameraOcclusionFader>& type);

  static constexpr const char* ColorProperty = "_Color";

  void LateUpdate() override;
  bool IsFaded(const engine::Renderer& renderer) const;

 private:
  struct Faded {
    engine::Ref<engine::Renderer> renderer;
    engine::Color original;
    bool stillHidden = false;
  };

  void Fade(engine::Renderer& renderer);
  void Restore(Faded& faded);

  float _fadedAlpha = 0.3f;
  float _characterHeight = 1.8f;  // m
  std::vector<Faded> _faded;
  // Reused every frame.
  std::vector<engine::RaycastHit> _hits;
};
