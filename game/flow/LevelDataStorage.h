#pragma once

#include <memory>
#include <vector>

#include "game/flow/LevelData.h"
#include "game/flow/LevelLocation.h"

namespace engine {
class AssetCheck;
}

// The catalogue of all level descriptions (a data asset). It refuses a chain with a loose end:
// every level it lists must name a next level that it lists too.
class LevelDataStorage {
 public:
  static void Describe(engine::TypeBuilder<LevelDataStorage>& type);

  // The first level in list order with this build index, or null.
  const LevelData* GetLevelByIndex(int index) const;
  // The first level in list order at this location, or null.
  const LevelData* GetLevelByLocation(LevelLocation location) const;

  const std::vector<std::shared_ptr<const LevelData>>& Levels() const { return _levels; }

 private:
  void CheckChain(engine::AssetCheck& check) const;

  std::vector<std::shared_ptr<const LevelData>> _levels;
};
