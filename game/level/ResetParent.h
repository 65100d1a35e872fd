#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/level/LevelPlayer.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// Hands props to the player's character and back to the scene from authored events (a torch
// picked up, a backpack dropped), keeping their place in the world.
class ResetParent : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ResetParent>& type);

  void Awake() override { _player.Take(); }

  void SetToPlayer();
  void ResetParentCurrent();
  void ResetParentAll();

 private:
  bool UpdatePosition = false;
  engine::Vector3 LocalPoisiton;
  std::vector<engine::Ref<engine::GameObject>> ObjectsToReset;
  LevelPlayer _player;
};
