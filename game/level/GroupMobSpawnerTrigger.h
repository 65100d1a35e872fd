#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/MyTimer.h"
#include "game/level/SpawnerTrigger.h"

class PlayerAimBehaviour;

// Releases its enemies in groups placed on a ring around the spawn point, one group every
// _spawnDeley seconds of time the player spends in its box, while enough of its enemies have died
// to make up a group. With the handicap on, each ally of the player that has died takes a fifth
// off the group. Its pool ("Groped" and the template's name) is its own, apart from the single
// spawners' pools of the same template.
class GroupMobSpawnerTrigger : public SpawnerTrigger {
 public:
  static void Describe(engine::TypeBuilder<GroupMobSpawnerTrigger>& type);

  static constexpr const char* PoolPrefix = "Groped";
  // The most copies one group spawner adds to its pool.
  static constexpr int MaxPoolShare = 5;
  static constexpr float HandicapPerDeadAlly = -0.2f;

  // round((1 - 0.2 x dead allies) x _groupSize), halves to even: 0 or less from five dead allies.
  int HandicapCount();
  // The size of the next group: HandicapCount with the handicap on, else _groupSize.
  int GroupCount();
  // Enemies that may still be released before some of the living ones die.
  int AviableMobsCount() const { return _groupSize - static_cast<int>(_mobs.Count()); }

  void Awake() override;
  // Fills the pool.
  void Start() override;
  void Update() override;

 private:
  void SpawnGroup();
  // Taken at creation from the player's object, or at first use when the player woke later.
  PlayerAimBehaviour* PlayerAim();

  int _groupSize = 3;
  float _spawnRadius = 0.75f;  // m
  float _spawnDeley = 4.0f;    // s before each group
  bool _enableHandicap = false;
  engine::Ref<PlayerAimBehaviour> _playerAim;
  std::string _poolTag;
  MyTimer _spawnTimer;
};
