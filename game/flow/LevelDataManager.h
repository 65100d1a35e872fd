#pragma once

#include <cstdint>

#include "game/flow/ISaveable.h"

class LevelData;

// The player's progress along the chain of levels.
class LevelDataManager final : public ISaveable {
 public:
  // The saved form, in the save file's member order (which differs from the fields below).
  struct LevelData {
    std::int32_t LastLevelIndex = 0;
    std::int32_t CurrentLevelIndex = 0;
    std::int32_t NextLevelIndex = 0;
    std::int32_t LevelLoopNumber = 0;
    friend bool operator==(const LevelData&, const LevelData&) = default;
  };

  std::int32_t CurrentLevelIndex = 0;  // build index of the level played next; 0 means the tutorial
  std::int32_t LastLevelIndex = 1;     // build index of the level completed last
  std::int32_t NextLevelIndex = 1;     // build index of the level after the current one
  std::int32_t LevelLoopNumber = 1;    // the loop through the chain, counted from 1

  // The bookkeeping of a victory on `wonLevel`: when its next level lies earlier in the build
  // than the current one, the chain has wrapped and a new loop begins (the loop number stops at
  // the 32-bit limit). The level manager calls it.
  // A level without a next level (or whose next has none) is a content error: it is logged, the
  // progress stays as it was and false is returned.
  bool AdvanceOnVictory(const ::LevelData& wonLevel);

  void PopulateSaveData(SaveData& a_SaveData) override;
  void LoadFromSaveData(const SaveData& a_SaveData) override;
};
