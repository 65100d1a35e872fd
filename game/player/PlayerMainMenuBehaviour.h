#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace engine

class ShootingBehaviour;

// The posed character of the main menu: it only takes the pose of its weapon's animation class.
class PlayerMainMenuBehaviour : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<PlayerMainMenuBehaviour>& type);

  void Start() override;

 private:
  engine::Ref<engine::Animator> _animator;
  engine::Ref<ShootingBehaviour> _shooting;
};
