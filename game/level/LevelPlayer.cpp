/*
 * Keeps a reference to the single player instance and looks it up again on the next Get whenever
 * the reference reads null.
 */
#include "game/level/LevelPlayer.h"

#include "engine/core/Transform.h"
#include "game/core/BoxColliderExtensions.h"
#include "game/player/PlayerBehaviour.h"

void LevelPlayer::Take() { _player = PlayerBehaviour::Instance(); }

PlayerBehaviour* LevelPlayer::Get() {
  if (!_player) Take();
  return _player.Get();
}

bool LevelPlayer::IsInside(const engine::BoxCollider* area) {
  const PlayerBehaviour* player = Get();
  return player && area && BoxColliderExtensions::WorldBounds(*area).Contains(player->transform().Position());
}
