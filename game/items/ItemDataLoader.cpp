/*
 * Reads item descriptions, and the list that gathers them, from content files. Both loads read
 * their fields first and look at the collected errors afterwards, so one attempt can report
 * several problems; any error means no result. LoadStorage reads a list of paths and calls Load
 * for each, in list order.
 */
#include "game/items/ItemDataLoader.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/flow/AssetReader.h"

namespace {

void LogErrors(const std::vector<std::string>& errors) {
  for (const std::string& error : errors) engine::Log::Error(error);
}

}  // namespace

std::optional<ItemData> ItemDataLoader::Load(std::string_view assetPath) {
  std::vector<std::string> errors;
  std::optional<AssetReader> in = AssetReader::Open(assetPath, errors);
  ItemData data;
  if (in) {
    in->Enum("_name", data._name, ItemNameFromString);
    in->String("_nameText", data._nameText);
    in->String("_description", data._description);
    in->String("_icon", data._icon);
    in->Finish();
  }
  if (!errors.empty()) {
    LogErrors(errors);
    return std::nullopt;
  }
  data._assetPath = std::string(assetPath);
  return data;
}

std::unique_ptr<ItemDataStorage> ItemDataLoader::LoadStorage(std::string_view assetPath) {
  std::vector<std::string> errors;
  std::optional<AssetReader> in = AssetReader::Open(assetPath, errors);
  std::vector<std::string> paths;
  if (in) {
    in->StringList("_datas", paths);
    in->Finish();
  }
  if (!errors.empty()) {
    LogErrors(errors);
    return nullptr;
  }
  auto storage = std::make_unique<ItemDataStorage>();
  for (const std::string& path : paths) {
    std::optional<ItemData> data = Load(path);
    if (!data) {
      // Load has already logged the cause; this adds which list asked for the item. One bad item
      // gives up the whole storage, so callers never get a partial list.
      engine::Log::Error(in->Context(), ": _datas: item '", path, "' could not be loaded");
      return nullptr;
    }
    storage->_datas.push_back(std::move(*data));
  }
  return storage;
}
