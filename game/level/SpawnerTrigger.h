#pragma once

#include <string>

#include "engine/content/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/level/LevelPlayer.h"
#include "game/level/SpawnedMobs.h"

namespace engine {
class BoxCollider;
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class EntityStats;

// What the two spawners share: they release enemies of one template from the level's pools while
// the player stands in their object's box, and stop for good once their host actor dies. They
// never create an enemy during play: their pools are filled before the first frame.
class SpawnerTrigger : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<SpawnerTrigger>& type);

  // A spawner without a host never stops.
  bool EntityIsDead() const;
  bool PlayerInRange() { return _player.IsInside(_collider); }

  void Awake() override;
  void OnDestroy() override;

 protected:
  // Grows the pool `tag` by `count` copies of the template (creating it if needed).
  void PreparePool(const std::string& tag, int count) const;
  // One enemy from the pool `tag` at `position`, turned as the spawn point, counted in _mobs until
  // it dies.
  void Release(const std::string& tag, const engine::Vector3& position);
  const engine::Transform* SpawnPoint() const { return _spawnPoint.Get(); }

  engine::Ref<EntityStats> _entityStats;
  engine::TemplateRef _mobToSpawn;
  engine::Ref<engine::Transform> _spawnPoint;
  engine::BoxCollider* _collider = nullptr;
  LevelPlayer _player;
  SpawnedMobs _mobs;
};
