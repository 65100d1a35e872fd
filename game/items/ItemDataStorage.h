#pragma once

#include <vector>

#include "game/items/ItemData.h"

// The list of all item descriptions (a data asset).
class ItemDataStorage {
 public:
  // The first description in list order for this kind, or null.
  const ItemData* GetData(ItemName name) const;

  const std::vector<ItemData>& Datas() const { return _datas; }

 private:
  friend class ItemDataLoader;

  std::vector<ItemData> _datas;
};
