#pragma once

#include <memory>
#include <vector>

#include "game/flow/LevelData.h"
#include "game/flow/LevelLocation.h"

// The catalogue of all level descriptions (a data asset). It owns the levels it lists, so the
// links between them live exactly as long as the catalogue.
class LevelDataStorage {
 public:
  // The first level in list order with this build index, or null.
  const LevelData* GetLevelByIndex(int index) const;
  // The first level in list order at this location, or null.
  const LevelData* GetLevelByLocation(LevelLocation location) const;

  const std::vector<std::unique_ptr<LevelData>>& Levels() const { return _levels; }

 private:
  friend class LevelDataLoader;

  std::vector<std::unique_ptr<LevelData>> _levels;
};
