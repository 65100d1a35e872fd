#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class EnemyBehaviour;
class EntityBehaviour;

// Switches a pack of enemies out of the fight and back in on demand (authored events), and can
// send them all after one target, one after the other.
class BlockCombat : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<BlockCombat>& type);

  // Their behaviour stops too, so they stand still.
  void Block();
  void Unblock();
  void SetTarget();

 private:
  engine::Routine SetTargetDelayed();

  std::vector<engine::Ref<EnemyBehaviour>> _enemiesToBlock;
  engine::Ref<EntityBehaviour> _target;
  float _setTargetDelay = 0.1f;  // s between two enemies
};
