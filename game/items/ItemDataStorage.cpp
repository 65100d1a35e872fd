#include "game/items/ItemDataStorage.h"

const ItemData* ItemDataStorage::GetData(ItemName name) const {
  for (const ItemData& data : _datas) {
    if (data.Name() == name) return &data;
  }
  return nullptr;
}
