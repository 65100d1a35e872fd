#pragma once

#include <memory>
#include <string_view>

#include "game/flow/LevelDataStorage.h"

// Loads the level catalogue and the level descriptions it lists from their content files (see
// ContentPaths), and links each level to its next one. A level whose next level is missing or not
// in the catalogue breaks the endless chain: the catalogue is refused with an error naming the
// file.
class LevelDataLoader {
 public:
  static constexpr std::string_view StoragePath = "Datas/Levels/catalogue";

  static std::unique_ptr<LevelDataStorage> LoadStorage(std::string_view assetPath = StoragePath);
};
