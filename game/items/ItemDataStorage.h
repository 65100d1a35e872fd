#pragma once

#include <memory>
#include <vector>

#include "game/items/ItemData.h"

// The list of all item descriptions (a data asset).
class ItemDataStorage {
 public:
  static void Describe(engine::TypeBuilder<ItemDataStorage>& type);

  // The first description in list order for this kind, or null.
  const ItemData* GetData(ItemName name) const;

  const std::vector<std::shared_ptr<const ItemData>>& Datas() const { return _datas; }

 private:
  std::vector<std::shared_ptr<const ItemData>> _datas;
};
