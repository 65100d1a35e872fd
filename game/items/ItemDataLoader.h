#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "game/items/ItemData.h"
#include "game/items/ItemDataStorage.h"

// Loads item descriptions and the item storage from their content files (see ContentPaths).
// Errors name the file and the field, go to the log, and give no asset.
class ItemDataLoader {
 public:
  static constexpr std::string_view StoragePath = "Datas/Items/storage";

  static std::optional<ItemData> Load(std::string_view assetPath);
  static std::unique_ptr<ItemDataStorage> LoadStorage(std::string_view assetPath = StoragePath);
};
