/*
 * Readies a pooled cannibal for another life on spawn, with the player as its target, and matches
 * its avoidance switch to its movement every frame.
 */
#include "game/enemies/SpawnedEnemyBehaviour.h"

#include "engine/content/TypeBuilder.h"
#include "game/actors/EntityStats.h"
#include "game/player/PlayerBehaviour.h"

void SpawnedEnemyBehaviour::Update() {
  TestEnemyBehaviour::Update();
  EnableAvoiding = IsMoved();
}

void SpawnedEnemyBehaviour::OnObjectSpawn() {
  if (_stats) _stats->ResetHealth();
  PlayerBehaviour* player = Player();
  SetTarget(player);
  // Without a player the path target stays as it was.
  if (player) SetPathfindingTarget(&player->transform());
  DisablePuppet();
  _avoidTimer = MyTimer(0.5f, 0.5f);
  ResetTimers();
  // Past any interval, so the next scan runs at once.
  _findTargetWatch = StopWatch(10.0f);
}

void SpawnedEnemyBehaviour::Describe(engine::TypeBuilder<SpawnedEnemyBehaviour>& type) {
  type.Base<TestEnemyBehaviour>();
}
