/*
 * Tops up a pool at the start, then releases one enemy each time the timer finishes while the
 * player is in range and a place is free.
 */
#include "game/level/MobSpawnerTrigger.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Transform.h"
#include "game/core/ObjectPooler.h"

void MobSpawnerTrigger::Awake() {
  SpawnerTrigger::Awake();
  _poolTag = _mobToSpawn.Name();
  _mobs.Reserve(MaxAliveMobs);
}

void MobSpawnerTrigger::Start() {
  const ObjectPooler* pooler = ObjectPooler::Instance();
  // Spawners of one template share the tag: at 0, 3 and 6 copies each adds 3, and at 9 the next
  // adds none.
  if (pooler && pooler->GetPooledObjectsCount(_poolTag) > SharedPoolCap) return;
  PreparePool(_poolTag, PoolShare);
}

void MobSpawnerTrigger::Update() {
  if (!PlayerInRange() || EntityIsDead() || ActiveMobsCount() >= MaxAliveMobs) return;
  _spawnTimer.Tick(Time().DeltaTime());
  if (!_spawnTimer.Finished()) return;
  if (const engine::Transform* point = SpawnPoint()) Release(_poolTag, point->Position());
  _spawnTimer.Reset();
}

void MobSpawnerTrigger::Describe(engine::TypeBuilder<MobSpawnerTrigger>& type) { type.Base<SpawnerTrigger>(); }
