#pragma once

#include <string>

#include "game/core/MyTimer.h"
#include "game/level/SpawnerTrigger.h"

// Releases one enemy at its spawn point every 1.5 s of time the player spends in its box, with at
// most three of its enemies alive at once. The timer keeps its progress while the player is away
// and stands still while three live, so a freed place is filled 1.5 s later.
class MobSpawnerTrigger : public SpawnerTrigger {
 public:
  static void Describe(engine::TypeBuilder<MobSpawnerTrigger>& type);

  static constexpr int MaxAliveMobs = 3;
  static constexpr float SpawnCoolDown = 1.5f;  // s
  // A pool holding more copies than this is big enough; otherwise this spawner adds PoolShare.
  static constexpr int SharedPoolCap = 8;
  static constexpr int PoolShare = 3;

  int ActiveMobsCount() const { return static_cast<int>(_mobs.Count()); }

  void Awake() override;
  // Fills the pool.
  void Start() override;
  void Update() override;

 private:
  std::string _poolTag;
  MyTimer _spawnTimer{SpawnCoolDown, 0.0f, true};
};
