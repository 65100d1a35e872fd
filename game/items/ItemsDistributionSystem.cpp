/*
 * Runs each chest group's two steps when the level's system wakes: dealing the chests, then
 * filling them.
 */
#include "game/items/ItemsDistributionSystem.h"

#include "engine/content/TypeBuilder.h"

void ItemsDistributionSystem::Awake() {
  for (DistributionGroup& group : _groups) {
    group.GroupItems();
    group.ApplyDistribution(world());
  }
}

void ItemsDistributionSystem::Describe(engine::TypeBuilder<ItemsDistributionSystem>& type) {
  type.Field("_groups", &ItemsDistributionSystem::_groups);
}
