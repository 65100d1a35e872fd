#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "game/items/DistributionGroup.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// Spreads the level's authored loot over its chest groups, once, at its creation.
class ItemsDistributionSystem : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<ItemsDistributionSystem>& type);

  const std::vector<DistributionGroup>& Groups() const { return _groups; }

  void Awake() override;

 private:
  std::vector<DistributionGroup> _groups;
};
