#pragma once

#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
}

class PlayerBehaviour;

// The player's character as the level's spawners and triggers see it: taken from the single
// instance at their creation, and looked up again while missing, for a scene whose player wakes
// after them.
class LevelPlayer {
 public:
  void Take();
  // Null while the scene has no player.
  PlayerBehaviour* Get();
  // Whether the player's position lies inside the world-space bounds of `area` (enabled or not);
  // false without a player or an area.
  bool IsInside(const engine::BoxCollider* area);

 private:
  engine::Ref<PlayerBehaviour> _player;
};
