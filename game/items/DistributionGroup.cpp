/*
 * Deals a group's chests out to its kinds of loot, then places in each chest a pickup carrying
 * part of that kind's amount. GroupItems must run before ApplyDistribution, which reads the chest
 * links it leaves in the items.
 */
#include "game/items/DistributionGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/core/ListExtensions.h"
#include "game/items/ChestBehaviour.h"
#include "game/items/CollectableItem.h"

void DistributionGroup::GroupItems() {
  if (_chests.size() < _items.size()) engine::Log::Warning(TooFewChestsWarning);
  ListExtensions::Shuffle(_chests);
  // Shuffling the items as well makes it random which kinds get the extra chests, or none when
  // chests are short.
  ListExtensions::Shuffle(_items);
  for (DistributedItem& item : _items) item.LinkedChests.clear();
  // Without this return, the modulo below would divide by zero.
  if (_items.empty()) return;
  // With 5 chests and 2 items, the first item gets chests 0, 2 and 4 and the second gets 1 and 3.
  for (std::size_t i = 0; i < _chests.size(); ++i) _items[i % _items.size()].LinkedChests.push_back(_chests[i]);
}

void DistributionGroup::ApplyDistribution(engine::World& world) {
  for (const DistributedItem& item : _items) {
    if (item.LinkedChests.empty()) continue;
    const std::vector<int> shares =
        GetRandomizedItemsCount(item.Count, static_cast<int>(item.LinkedChests.size()), _maxScatter, _minScatter);
    for (std::size_t j = 0; j < item.LinkedChests.size(); ++j) {
      ChestBehaviour* chest = item.LinkedChests[j].Get();
      if (!chest) continue;
      engine::GameObject* copy = item.Template.Instantiate(world, &chest->transform());
      if (!copy) continue;
      copy->transform().SetLocalPosition({0.0f, ChestItemHeight, ChestItemAhead});
      copy->transform().SetLocalRotation(engine::QuaternionIdentity);
      if (auto* collectable = copy->GetComponentInChildren<CollectableItem>(true)) {
        collectable->SetCount(shares[j]);
      } else {
        engine::Log::Error("Loot template \"", item.Template.Path(), "\" has no CollectableItem to hold ", shares[j],
                           " items");
      }
      // Comes after the copy is parented to the chest, because TakeItem searches the chest's
      // children.
      chest->TakeItem();
    }
  }
}

std::vector<int> DistributionGroup::GetRandomizedItemsCount(int sum, int numCount, float kMax, float kMin) {
  std::vector<int> shares;
  if (numCount <= 0) return shares;
  shares.reserve(static_cast<std::size_t>(numCount));
  // The upper limit of 1 - kMax keeps the lower fraction from exceeding what a largest draw leaves
  // over.
  const float lower = std::clamp(kMin, 0.0f, std::min(1.0f - kMax, kMax));
  int left = sum;
  // For 10 items in 3 shares at 0.25 to 0.5, the first draw lies in 2.5 to 5; if it gives 4, the
  // second lies in 1.5 to 3; if that gives 2, the last share is 4.
  for (int i = 0; i < numCount - 1; ++i) {
    const float remaining = static_cast<float>(left);
    const int share = static_cast<int>(std::nearbyint(engine::Random::Range(lower * remaining, kMax * remaining)));
    shares.push_back(share);
    left -= share;
  }
  shares.push_back(left);
  return shares;
}

void DistributionGroup::Describe(engine::TypeBuilder<DistributionGroup>& type) {
  type.Field("_maxScatter", &DistributionGroup::_maxScatter)
      .Field("_minScatter", &DistributionGroup::_minScatter)
      .Field("_chests", &DistributionGroup::_chests)
      .Field("_items", &DistributionGroup::_items);
}
