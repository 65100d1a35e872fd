/*
 * Moves the player's progress one step along the chain and copies it to and from the save record.
 */
#include "game/flow/LevelDataManager.h"

#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "game/flow/LevelData.h"
#include "game/flow/SaveData.h"

bool LevelDataManager::AdvanceOnVictory(const ::LevelData& wonLevel) {
  const ::LevelData* next = wonLevel.NextLevel();
  // Both steps are checked before a field is written, so a refusal leaves the progress whole.
  if (!next || !next->NextLevel()) {
    engine::Log::Error("Level ", wonLevel.Scene(), " (build index ", wonLevel.BuildIndex(),
                       ") has no next level two steps ahead; the progress is not advanced");
    return false;
  }
  // Saturates: a save may hold any 32-bit loop number, and no wrap may make it negative.
  if (next->BuildIndex() < CurrentLevelIndex && LevelLoopNumber < std::numeric_limits<std::int32_t>::max()) {
    ++LevelLoopNumber;
  }
  // The loop test above needs the old CurrentLevelIndex. With levels 1, 2, 3 and 3 leading back to
  // 1, winning 3 compares 1 < 3 and raises the loop number, then stores last 3, current 1, next 2.
  LastLevelIndex = wonLevel.BuildIndex();
  CurrentLevelIndex = next->BuildIndex();
  NextLevelIndex = next->NextLevel()->BuildIndex();
  return true;
}

void LevelDataManager::PopulateSaveData(SaveData& a_SaveData) {
  // Filled by position: all four members are 32-bit integers, so a swapped pair would still
  // compile.
  a_SaveData.LevelData = LevelData{LastLevelIndex, CurrentLevelIndex, NextLevelIndex, LevelLoopNumber};
}

void LevelDataManager::LoadFromSaveData(const SaveData& a_SaveData) {
  const LevelData& data = a_SaveData.LevelData;
  LastLevelIndex = data.LastLevelIndex;
  CurrentLevelIndex = data.CurrentLevelIndex;
  NextLevelIndex = data.NextLevelIndex;
  LevelLoopNumber = data.LevelLoopNumber;
}
