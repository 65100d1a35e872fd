#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/flow/SaveData.h"

class ISaveable;

// Turns the save record into the save file and back, and keeps the record last read from it.
class SaveDataManager {
 public:
  static constexpr std::string_view SaveFileName = "SaveData.dat";

  // What the last read of the save file found.
  enum class FileState {
    Sound,       // read and decoded (repaired where a value was out of range)
    Missing,     // no file: a first run, or it was deleted
    Unreadable,  // the file is there but could not be read; it must not be replaced
    Damaged,     // not JSON, members of the wrong types, or no save at all (a FIFO, a device,
                 // more than FileManager::MaxFileSize); kept aside, not protected
  };

  static const std::optional<SaveData>& ActualData();
  static bool DataExist() { return ActualData().has_value(); }
  static FileState LastReadState();
  // Why the last read found no record (empty when it did).
  static const std::string& LastReadProblem();

  // ActualData becomes the record read from the file, or none. A record with values out of range
  // is repaired by SaveDataRules, one warning per field, and counts as sound; the next save
  // writes the repaired record.
  static void UpdateActualData();
  static std::optional<SaveData> GetActualData();

  // Fills ActualData (or a fresh record when there is none) from the saveables in order and
  // writes it. "Save successful" on success; a failed write is logged by FileManager. ActualData
  // is not re-read here.
  static bool SaveJsonData(std::span<ISaveable* const> a_Saveables);
  // The same for one part; "Can't save data!" when the write fails.
  static bool SaveJsonData(ISaveable& saveable);
  // Loads the part from ActualData, or logs "Can't load data!" when there is none.
  static void LoadJsonData(ISaveable& saveable);
  // Reads the file and loads the parts in order from it ("Load complete").
  static void LoadJsonData(std::span<ISaveable* const> a_Saveables);

  // Renames a damaged save file to "SaveData.dat.corrupt-<UTC time>" so that a new save cannot
  // destroy what may still be recovered by hand. False (logged) when the rename fails.
  static bool KeepDamagedFileAside();

  // Back to the process-start state (tests and tools running several sessions).
  static void Reset();
};
