#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/level/LevelPlayer.h"

namespace engine {
class BoxCollider;
template <class T>
class TypeBuilder;
}  // namespace engine

// Holds a set of objects (a wave, a hidden finish) switched off until the player steps into this
// object's box, then switches them on and itself off for good.
class EnableObjectsTrigger : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<EnableObjectsTrigger>& type);

  bool PlayerInRange() { return _player.IsInside(_collider); }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void SetObjectsActive(bool active);

  std::vector<engine::Ref<engine::GameObject>> _objectsToEnable;
  engine::BoxCollider* _collider = nullptr;
  LevelPlayer _player;
};
