/*
 * Shared plumbing for spawners. Awake finds the box and the player, PreparePool fills a pool, and
 * Release draws from it and passes the enemy to _mobs, whose size is the living count.
 */
#include "game/level/SpawnerTrigger.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/actors/EntityStats.h"
#include "game/core/ObjectPooler.h"

bool SpawnerTrigger::EntityIsDead() const {
  const EntityStats* host = _entityStats.Get();
  return host && host->IsDead();
}

void SpawnerTrigger::Awake() {
  _collider = GetComponent<engine::BoxCollider>();
  _player.Take();
}

// ReleaseAll also empties the list, so the later call from the destructor of _mobs finds nothing
// to do.
void SpawnerTrigger::OnDestroy() { _mobs.ReleaseAll(); }

void SpawnerTrigger::PreparePool(const std::string& tag, int count) const {
  ObjectPooler* pooler = ObjectPooler::Instance();
  if (!pooler) {
    engine::Log::Error("Spawner '", gameObject().Name(), "': the level has no ObjectPooler");
    return;
  }
  pooler->AddPoolForced(tag, _mobToSpawn, count);
}

void SpawnerTrigger::Release(const std::string& tag, const engine::Vector3& position) {
  ObjectPooler* pooler = ObjectPooler::Instance();
  const engine::Transform* point = SpawnPoint();
  // Without a pooler or a spawn point nothing is released or counted, and unlike PreparePool this
  // logs nothing.
  if (!pooler || !point) return;
  if (engine::GameObject* mob = pooler->SpawnObjectFromPool(tag, position, point->Rotation())) _mobs.Watch(*mob);
}

void SpawnerTrigger::Describe(engine::TypeBuilder<SpawnerTrigger>& type) {
  type.Field("_entityStats", &SpawnerTrigger::_entityStats)
      .Field("_mobToSpawn", &SpawnerTrigger::_mobToSpawn)
      .Field("_spawnPoint", &SpawnerTrigger::_spawnPoint);
}
