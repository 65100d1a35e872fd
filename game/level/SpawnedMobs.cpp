/*
 * Counts living enemies by keeping one entry and one death subscription per Watch call.
 */
#include "game/level/SpawnedMobs.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/actors/EntityStats.h"

void SpawnedMobs::Watch(engine::GameObject& mob) {
  auto* stats = mob.GetComponent<EntityStats>();
  if (!stats) return;
  _watched.emplace_back(stats);
  stats->OnDiedCB.Add(this, &SpawnedMobs::HandleDeath);
}

void SpawnedMobs::ReleaseAll() {
  for (const engine::Ref<EntityStats>& watched : _watched) {
    if (EntityStats* stats = watched.Get()) stats->OnDiedCB.Remove(this, &SpawnedMobs::HandleDeath);
  }
  _watched.clear();
}

void SpawnedMobs::HandleDeath(EntityStats& stats) {
  // Unsubscribes first, so a later Watch of the same stats starts afresh.
  stats.OnDiedCB.Remove(this, &SpawnedMobs::HandleDeath);
  // Erases one entry per call: watched twice, stats need two calls to leave.
  const auto found = std::find(_watched.begin(), _watched.end(), &stats);
  if (found != _watched.end()) _watched.erase(found);
}
