/*
 * Looks up item descriptions by kind in an authored list. The lookup reads through each entry it
 * passes, so the list must hold no nulls; the content check reports each null with its index.
 */
#include "game/items/ItemDataStorage.h"

#include <string>

#include "engine/content/AssetCheck.h"
#include "engine/content/TypeBuilder.h"

void ItemDataStorage::Describe(engine::TypeBuilder<ItemDataStorage>& type) {
  type.Field("_datas", &ItemDataStorage::_datas).Check([](const ItemDataStorage& storage, engine::AssetCheck& check) {
    for (std::size_t i = 0; i < storage._datas.size(); ++i) {
      if (!storage._datas[i]) check.Error("_datas[" + std::to_string(i) + "]", "the list holds items, not null");
    }
  });
}

const ItemData* ItemDataStorage::GetData(ItemName name) const {
  for (const auto& data : _datas) {
    if (data->Name() == name) return data.get();
  }
  return nullptr;
}
