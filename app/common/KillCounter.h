#pragma once

#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class EnemyBehaviour;
class EntityBehaviour;
class EntityStats;

namespace engine {
class World;
}  // namespace engine

namespace app {

// Counts the deaths of the enemies of a run, pooled ones every time they die, and who dealt each
// killing blow. It listens to each enemy's stats from the frame it first sees the enemy (inactive
// pool copies included), and lets go of every enemy still there when it is done.
class KillCounter {
 public:
  KillCounter() = default;
  KillCounter(const KillCounter&) = delete;
  KillCounter& operator=(const KillCounter&) = delete;
  ~KillCounter();

  // Call after each frame, to catch enemies born during it.
  void Watch(engine::World& world);
  int Kills() const { return _kills; }
  // The kills whose last blow came from `attacker`.
  int KillsBy(const EntityBehaviour* attacker) const;

 private:
  struct Watched {
    engine::Ref<EntityStats> stats;
    engine::EventToken token;
  };

  void Credit(const EntityStats& victim);

  std::vector<Watched> _watched;
  // Attackers by identity only, never followed: one that is gone simply gains no more kills.
  std::vector<std::pair<const EntityBehaviour*, int>> _killsBy;
  std::vector<EnemyBehaviour*> _enemies;  // reused by every Watch
  int _kills = 0;
};

}  // namespace app
