#pragma once

#include "game/core/IPooledObject.h"
#include "game/enemies/TestEnemyBehaviour.h"

// The plain cannibal as spawners release it from a pool: each spawn is a new life after the
// player's character, with its body purely animated again.
class SpawnedEnemyBehaviour : public TestEnemyBehaviour, public IPooledObject {
 public:
  static void Describe(engine::TypeBuilder<SpawnedEnemyBehaviour>& type);

  void Update() override;
  void OnObjectSpawn() override;
};
