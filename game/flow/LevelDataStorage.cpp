#include "game/flow/LevelDataStorage.h"

const LevelData* LevelDataStorage::GetLevelByIndex(int index) const {
  for (const auto& level : _levels) {
    if (level->BuildIndex() == index) return level.get();
  }
  return nullptr;
}

const LevelData* LevelDataStorage::GetLevelByLocation(LevelLocation location) const {
  for (const auto& level : _levels) {
    if (level->Location() == location) return level.get();
  }
  return nullptr;
}
