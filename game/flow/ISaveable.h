#pragma once

struct SaveData;

// A saved part of the game state. The two operations are symmetric: what PopulateSaveData writes
// into the record, LoadFromSaveData reads back.
class ISaveable {
 public:
  virtual ~ISaveable() = default;
  virtual void PopulateSaveData(SaveData& a_SaveData) = 0;
  virtual void LoadFromSaveData(const SaveData& a_SaveData) = 0;
};
