#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "game/items/ConsumableItem.h"

class ItemData;

// A pickup of Count items of one kind. They join the level's temporary loot, which the stock
// receives only if the level is won.
class CollectableItem : public ConsumableItem {
 public:
  static void Describe(engine::TypeBuilder<CollectableItem>& type);

  // Fired whenever Count is given a value (the pickup's label shows it).
  engine::Event<> OnCountChanged;

  const ItemData* Data() const { return _data.get(); }
  int Count() const { return _count; }
  void SetCount(int count);

 protected:
  void HandleInterraction() override;

 private:
  std::shared_ptr<const ItemData> _data;
  int _count = 0;
};
