#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class EntityStats;

// The enemies a spawner released that have not died yet: each one leaves the count at its death.
// A copy the pool handed out again while it lived counts once per release. Every subscription is
// let go when the spawner goes, so a pooled enemy never calls back into a destroyed spawner.
class SpawnedMobs {
 public:
  SpawnedMobs() = default;
  SpawnedMobs(const SpawnedMobs&) = delete;
  SpawnedMobs& operator=(const SpawnedMobs&) = delete;
  ~SpawnedMobs() { ReleaseAll(); }

  // Room for `count` enemies alive at once, so releasing allocates nothing.
  void Reserve(std::size_t count) { _watched.reserve(count); }
  // Counts the enemy until its stats die; an enemy without stats is not counted.
  void Watch(engine::GameObject& mob);
  void ReleaseAll();
  std::size_t Count() const { return _watched.size(); }

 private:
  void HandleDeath(EntityStats& stats);

  std::vector<engine::Ref<EntityStats>> _watched;
};
