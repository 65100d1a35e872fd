#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

class EntityStats;

namespace engine {
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace engine

// A struck actor glows for a moment (its renderers' emission, fading over _flashTime), so every
// hit reads on the screen, the player's own wounds included.
class HitFlash : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<HitFlash>& type);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  bool Flashing() const { return _flashLeft > 0.0f; }

 private:
  void HandleHit();
  void Apply(float strength);

  engine::Ref<EntityStats> _stats;
  engine::Color _color{1.0f, 1.0f, 1.0f, 1.0f};
  float _strength = 0.9f;
  float _flashTime = 0.15f;  // s
  std::vector<engine::Ref<engine::Renderer>> _renderers;
  float _flashLeft = 0.0f;  // s
};
