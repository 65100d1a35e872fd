#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
template <class T>
class TypeBuilder;
}  // namespace engine

// A speech bubble over the scene that pitches toward the camera about the world's x axis only, so
// its text stays upright and readable from the follow camera's height.
class DialogContainer : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<DialogContainer>& type);

  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::Camera> _camera;
};
