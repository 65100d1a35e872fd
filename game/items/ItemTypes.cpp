/*
 * Registers the loot classes under the type names that content uses for them.
 */
#include "game/items/ItemTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/items/ChestBehaviour.h"
#include "game/items/CoinVisualTrigger.h"
#include "game/items/CollectableItem.h"
#include "game/items/ConsumableItem.h"
#include "game/items/CrateExplosion.h"
#include "game/items/DistributedItem.h"
#include "game/items/DistributionGroup.h"
#include "game/items/HealItem.h"
#include "game/items/ItemsDistributionSystem.h"

// These strings are tied to content: LootContentRules looks for "ItemsDistributionSystem" and
// "CollectableItem" by the same spelling, so renaming either here means changing it there and in
// the content files too.
void RegisterItemTypes(engine::TypeRegistry& registry) {
  registry.Add<ConsumableItem>("ConsumableItem");
  registry.Add<CollectableItem>("CollectableItem");
  registry.Add<HealItem>("HealItem");
  registry.Add<ChestBehaviour>("ChestBehaviour");
  registry.Add<DistributedItem>("DistributedItem");
  registry.Add<DistributionGroup>("DistributionGroup");
  registry.Add<ItemsDistributionSystem>("ItemsDistributionSystem");
  registry.Add<CrateExplosion>("CrateExplosion");
  registry.Add<CoinVisualTrigger>("CoinVisualTrigger");
}
