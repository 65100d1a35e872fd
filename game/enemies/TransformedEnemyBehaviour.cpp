/*
 * Resets a pooled cannibal on spawn: health restored, the player as target, and the waking
 * sequence still to play.
 */
#include "game/enemies/TransformedEnemyBehaviour.h"

#include "engine/content/TypeBuilder.h"
#include "game/actors/EntityStats.h"
#include "game/player/PlayerBehaviour.h"

void TransformedEnemyBehaviour::OnObjectSpawn() {
  if (_stats) _stats->ResetHealth();
  PlayerBehaviour* player = Player();
  SetTarget(player);
  if (player) SetPathfindingTarget(&player->transform());
  DisablePuppet();
  RequireTriggering();
  // Drops tasks left over from the previous life, which would otherwise carry on into this one.
  _taskManager = ::TaskManager{};
  ResetTimers();
  // Past any interval, so the next scan runs at once.
  _findTargetWatch = StopWatch(10.0f);
}

void TransformedEnemyBehaviour::Describe(engine::TypeBuilder<TransformedEnemyBehaviour>& type) {
  type.Base<TriggerableCannibalBehaviour>();
}
