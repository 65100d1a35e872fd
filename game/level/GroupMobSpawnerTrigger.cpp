/*
 * Releases enemies from a pool in groups on a ring. Awake names the pool and sets up the timer,
 * Start fills the pool, and Update releases a group once the player is in range, the host lives,
 * there is room for the whole group and the timer has run out. The size is worked out anew for
 * each group, so allies' deaths shrink the next one.
 */
#include "game/level/GroupMobSpawnerTrigger.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/player/PlayerAimBehaviour.h"
#include "game/player/PlayerBehaviour.h"

void GroupMobSpawnerTrigger::Awake() {
  SpawnerTrigger::Awake();
  PlayerAim();
  // Built here and not in the field's initialiser, because `_spawnDeley` is a setting content may
  // give.
  _spawnTimer = MyTimer(_spawnDeley, 0.0f, true);
  _poolTag = std::string(PoolPrefix) + _mobToSpawn.Name();
  // A negative size would turn into a huge unsigned number, so it is raised to 0 first.
  _mobs.Reserve(static_cast<std::size_t>(std::max(_groupSize, 0)));
}

void GroupMobSpawnerTrigger::Start() { PreparePool(_poolTag, std::min(_groupSize, MaxPoolShare)); }

PlayerAimBehaviour* GroupMobSpawnerTrigger::PlayerAim() {
  if (!_playerAim) {
    if (const PlayerBehaviour* player = _player.Get()) _playerAim = player->Aim();
  }
  return _playerAim.Get();
}

int GroupMobSpawnerTrigger::HandicapCount() {
  const PlayerAimBehaviour* aim = PlayerAim();
  const int deadAllies = aim ? aim->DeadAllyCount() : 0;
  // Single precision, rounded to nearest with halves to even (the default rounding mode).
  const float share = 1.0f + static_cast<float>(deadAllies) * HandicapPerDeadAlly;
  // For a group of 3, one dead ally gives 0.8 x 3 = 2.4, so 2; two give 1.8, also 2.
  return static_cast<int>(std::nearbyint(share * static_cast<float>(_groupSize)));
}

int GroupMobSpawnerTrigger::GroupCount() { return _enableHandicap ? HandicapCount() : _groupSize; }

void GroupMobSpawnerTrigger::Update() {
  // With a size of 3 and one enemy alive there are 2 places: a full group waits, a handicapped
  // group of 2 may go. The timer stands still while any of these tests fails.
  if (!PlayerInRange() || EntityIsDead() || AviableMobsCount() < GroupCount()) return;
  _spawnTimer.Tick(Time().DeltaTime());
  if (!_spawnTimer.Finished()) return;
  SpawnGroup();
  _spawnTimer.Reset();
}

void GroupMobSpawnerTrigger::SpawnGroup() {
  const int count = GroupCount();
  const engine::Transform* point = SpawnPoint();
  // A group size below 1 has no ring to place anyone on.
  if (count <= 0 || _groupSize <= 0 || !point) return;
  const engine::Vector3 centre = point->Position();
  // The step always divides the full group, so a smaller group takes the ring's first slots.
  const int step = 360 / _groupSize;
  // Counting starts at 1: a size of 3 gives a step of 120, so the slots are 120, 240 and 360
  // degrees, and a group of 2 takes the first two.
  for (int i = 1; i <= count; ++i) {
    const float angle = static_cast<float>(step * i) * engine::Mathf::Deg2Rad;
    Release(_poolTag, centre + engine::Vector3(_spawnRadius * std::cos(angle), 0.0f, _spawnRadius * std::sin(angle)));
  }
}

void GroupMobSpawnerTrigger::Describe(engine::TypeBuilder<GroupMobSpawnerTrigger>& type) {
  type.Base<SpawnerTrigger>()
      .Field("_groupSize", &GroupMobSpawnerTrigger::_groupSize)
      .Field("_spawnRadius", &GroupMobSpawnerTrigger::_spawnRadius)
      .Field("_spawnDeley", &GroupMobSpawnerTrigger::_spawnDeley)
      .Field("_enableHandicap", &GroupMobSpawnerTrigger::_enableHandicap);
}
