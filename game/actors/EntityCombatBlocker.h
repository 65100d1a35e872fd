#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class EnemyBehaviour;
class EntityStats;

// Holds a pack of enemies out of the fight from the start of the level until one actor (the
// pack's host) dies: until then nobody's search finds them and they look for nobody.
class EntityCombatBlocker : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<EntityCombatBlocker>& type);

  void ProcessTargetDeath();

  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<EnemyBehaviour>> _enemiesToBlock;
  engine::Ref<EntityStats> _target;
};
