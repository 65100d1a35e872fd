#pragma once

#include <vector>

#include "engine/content/AuthoredEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class EntityBehaviour;

// Counts the deaths of a pack of enemies and tells the level when the last has died. Every death
// of a listed enemy counts, so a pooled enemy killed again after the pack was cleared fires it
// again.
class CombatEnemyGroup : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<CombatEnemyGroup>& type);

  engine::AuthoredEvent OnGroupCleared;

  int EnemiesLeft() const { return _enemiesLeft; }

  void HandleEnemyDeath();

  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<EntityBehaviour>> _enemies;
  int _enemiesLeft = 0;
};
