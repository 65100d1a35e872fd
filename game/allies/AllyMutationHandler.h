#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class EntityStats;

// Swaps an ally's visible parts when a head crab has turned it into a monster: the authored
// objects decide what it looks like afterwards.
class AllyMutationHandler : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<AllyMutationHandler>& type);

  void Awake() override;
  void OnDestroy() override;

 private:
  void ProcessMutation();

  engine::Ref<EntityStats> _stats;
  std::vector<engine::Ref<engine::GameObject>> _objectsToEnable;
  std::vector<engine::Ref<engine::GameObject>> _objectsToDisable;
};
