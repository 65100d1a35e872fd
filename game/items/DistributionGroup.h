#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/items/DistributedItem.h"

namespace engine {
class World;
}

// Chests that share out a level's loot at random: every chest goes to one item kind, and each
// kind's amount is split into random shares over its chests, so every authored amount lands in
// full. With more kinds than chests, the kinds left without a chest are not placed.
class DistributionGroup {
 public:
  static void Describe(engine::TypeBuilder<DistributionGroup>& type);

  static constexpr const char* TooFewChestsWarning =
      "Warning! The number of items is greater than the number of boxes, some items will not be distributed.";
  static constexpr float ChestItemHeight = 0.5f;  // m above the chest's pivot
  static constexpr float ChestItemAhead = 1.0f;   // m in front of it

  // Shuffles the chests and the items, then deals the chests round-robin over the items.
  void GroupItems();
  // Puts a pickup of each item's share into each of its chests.
  void ApplyDistribution(engine::World& world);

  // `sum` in `numCount` shares adding up to `sum`: each share but the last is drawn between the
  // lower fraction (kMin, held to at most min(kMax, 1 - kMax)) and kMax of what is left, rounded
  // half to even; the last takes the rest.
  static std::vector<int> GetRandomizedItemsCount(int sum, int numCount, float kMax, float kMin);

  const std::vector<engine::Ref<ChestBehaviour>>& Chests() const { return _chests; }
  const std::vector<DistributedItem>& Items() const { return _items; }

 private:
  float _maxScatter = 0.5f;
  float _minScatter = 0.25f;
  std::vector<engine::Ref<ChestBehaviour>> _chests;
  std::vector<DistributedItem> _items;
};
