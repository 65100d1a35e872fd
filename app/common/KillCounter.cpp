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
  world.FindObjectsOfType(_enemies, true);
  for (const EnemyBehaviour* enemy : _enemies) {
    EntityStats* stats = enemy->Stats();
    if (!stats) continue;
    const bool known = std::any_of(_watched.begin(), _watched.end(),
                                   [stats](const Watched& watched) { return watched.stats.Get() == stats; });
    if (known) continue;
    _watched.push_back({stats, stats->OnDiedCB.Add([this](EntityStats&) { ++_kills; })});
  }
}

}  // namespace app
