/*
 * Counts deaths by subscribing to the death event of each enemy's stats. Watch finds enemies not
 * yet subscribed to, the callback raises the total and passes the victim to Credit, and Credit
 * books the kill under the last attacker. The callbacks hold a pointer to this counter, so the
 * destructor removes them from all stats that still exist.
 */
#include "app/common/KillCounter.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/actors/EnemyBehaviour.h"
#include "game/actors/EntityStats.h"

namespace app {

KillCounter::~KillCounter() {
  for (const Watched& watched : _watched) {
    if (EntityStats* stats = watched.stats.Get()) stats->OnDiedCB.Remove(watched.token);
  }
}

void KillCounter::Watch(engine::World& world) {
  _enemies.clear();
  // The flag includes inactive objects, so pooled copies are subscribed to before they first come
  // alive.
  world.FindObjectsOfType(_enemies, true);
  for (const EnemyBehaviour* enemy : _enemies) {
    EntityStats* stats = enemy->Stats();
    if (!stats) continue;
    // Watch runs every frame and meets the same enemies again; a second subscription would count
    // each of their deaths twice.
    const bool known = std::any_of(_watched.begin(), _watched.end(),
                                   [stats](const Watched& watched) { return watched.stats.Get() == stats; });
    if (known) continue;
    _watched.push_back({stats, stats->OnDiedCB.Add([this](EntityStats& victim) {
                          ++_kills;
                          Credit(victim);
                        })});
  }
}

void KillCounter::Credit(const EntityStats& victim) {
  const EntityBehaviour* attacker = victim.LastAttack().Attacker();
  // A death without an attacker stays in the total but is credited to nobody, so the KillsBy
  // counts can add up to less than Kills().
  if (!attacker) return;
  const auto found = std::find_if(_killsBy.begin(), _killsBy.end(),
                                  [attacker](const auto& entry) { return entry.first == attacker; });
  if (found != _killsBy.end()) {
    ++found->second;
  } else {
    _killsBy.emplace_back(attacker, 1);
  }
}

int KillCounter::KillsBy(const EntityBehaviour* attacker) const {
  const auto found = std::find_if(_killsBy.begin(), _killsBy.end(),
                                  [attacker](const auto& entry) { return entry.first == attacker; });
  return found != _killsBy.end() ? found->second : 0;
}

}  // namespace app
