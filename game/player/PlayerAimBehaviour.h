#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class EntityStats;

// The player's automatic aim. For now it counts the allies that have died in the level, which
// raises the damage enemies take; target search and firing join it later.
class PlayerAimBehaviour : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<PlayerAimBehaviour>& type);

  int DeadAllyCount() const { return _allyDeadCount; }

  // Counts this ally's death once. The allies present before the first frame register here.
  void AddAlly(EntityStats& ally);
  void ProcesAllyDeath(EntityStats& stats);

  void OnDestroy() override;

 private:
  std::vector<engine::Ref<EntityStats>> _ally;
  int _allyDeadCount = 0;
};
