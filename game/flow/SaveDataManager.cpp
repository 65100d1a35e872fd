/*
 * Moves the save record between the file, one process-wide State and the parts that implement
 * ISaveable. Reads go through ReadFile, which decodes, repairs and notes the outcome for
 * LastReadState and LastReadProblem; saves go through Write, which lets the parts fill a record
 * before it is written. ActualData is empty until UpdateActualData has read a usable file, and
 * loading a single part depends on that.
 */
#include "game/flow/SaveDataManager.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "game/flow/FileManager.h"
#include "game/flow/ISaveable.h"
#include "game/flow/SaveDataRules.h"

namespace {

struct State {
  std::optional<SaveData> actualData;
  SaveDataManager::FileState lastReadState = SaveDataManager::FileState::Missing;
  std::string lastReadProblem;
};

// Built on first use, so it is ready even for a call made while other static objects are being
// initialised.
State& Current() {
  static State state;
  return state;
}

// Reads and decodes the file, recording what was found.
std::optional<SaveData> ReadFile(SaveData target) {
  // The target arrives by value and supplies whatever the file lacks. Each way out sets both the
  // state and the problem, so they describe the same read.
  State& state = Current();
  std::string text;
  engine::DataFolder::ReadStatus status;
  std::string problem;
  const std::string path = engine::DataFolder::FilePath(SaveDataManager::SaveFileName).string();
  const auto damaged = [&](std::string why) -> std::optional<SaveData> {
    engine::Log::Error("The save file ", path, " is damaged (", why, ")");
    state.lastReadState = SaveDataManager::FileState::Damaged;
    state.lastReadProblem = std::move(why);
    return std::nullopt;
  };
  if (!FileManager::LoadFromFile(SaveDataManager::SaveFileName, text, status, problem)) {
    // A FIFO, a device or a giant holds no save the game wrote: damaged, not precious.
    if (status == engine::DataFolder::ReadStatus::Refused) return damaged(problem);
    // Only a file reported as missing counts as a first run; other failures become Unreadable,
    // which tells callers that a save may still be there.
    const bool missing = status == engine::DataFolder::ReadStatus::Missing;
    state.lastReadState = missing ? SaveDataManager::FileState::Missing : SaveDataManager::FileState::Unreadable;
    state.lastReadProblem = missing ? "no save file" : "the save file exists but cannot be read";
    return std::nullopt;
  }
  if (!target.LoadFromJson(text, problem)) return damaged(problem);
  // Values out of range are mended, not refused: the rest of the record is the player's.
  for (const std::string& repair : SaveDataRules::Repair(target)) {
    engine::Log::Warning("Repaired the save file ", path, ": ", repair);
  }
  state.lastReadState = SaveDataManager::FileState::Sound;
  state.lastReadProblem.clear();
  return target;
}

bool Write(std::span<ISaveable* const> saveables) {
  State& state = Current();
  SaveData fresh;
  // With ActualData present the parts write straight into it, so fields that no given part fills
  // keep their values, and the record holds the new ones whatever the write returns. Without it
  // the fresh record is dropped after the write and ActualData stays empty.
  SaveData& target = state.actualData ? *state.actualData : fresh;
  for (ISaveable* saveable : saveables) saveable->PopulateSaveData(target);
  return FileManager::WriteToFile(SaveDataManager::SaveFileName, target.ToJson());
}

// The format has no colons or spaces, so it fits in a file name, and it takes 16 of the 32
// characters.
std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof(text), "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace

const std::optional<SaveData>& SaveDataManager::ActualData() { return Current().actualData; }

SaveDataManager::FileState SaveDataManager::LastReadState() { return Current().lastReadState; }

const std::string& SaveDataManager::LastReadProblem() { return Current().lastReadProblem; }

void SaveDataManager::UpdateActualData() { Current().actualData = GetActualData(); }

// Leaves ActualData alone but still updates LastReadState and LastReadProblem.
std::optional<SaveData> SaveDataManager::GetActualData() { return ReadFile(SaveData{}); }

bool SaveDataManager::SaveJsonData(std::span<ISaveable* const> a_Saveables) {
  if (!Write(a_Saveables)) return false;
  engine::Log::Info("Save successful");
  return true;
}

bool SaveDataManager::SaveJsonData(ISaveable& saveable) {
  ISaveable* const one[] = {&saveable};
  if (Write(one)) return true;
  engine::Log::Warning("Can't save data!");
  return false;
}

void SaveDataManager::LoadJsonData(ISaveable& saveable) {
  if (const std::optional<SaveData>& data = ActualData()) {
    saveable.LoadFromSaveData(*data);
  } else {
    engine::Log::Warning("Can't load data!");
  }
}

void SaveDataManager::LoadJsonData(std::span<ISaveable* const> a_Saveables) {
  State& state = Current();
  // When ActualData exists the file's members overwrite it; otherwise a fresh record serves once.
  std::optional<SaveData> read = ReadFile(state.actualData ? *state.actualData : SaveData{});
  // A failed read leaves ActualData and the parts as they were.
  if (!read) return;
  if (state.actualData) state.actualData = *read;
  for (ISaveable* saveable : a_Saveables) saveable->LoadFromSaveData(*read);
  engine::Log::Info("Load complete");
}

bool SaveDataManager::KeepDamagedFileAside() {
  const std::string base = std::string(SaveFileName) + ".corrupt-" + UtcStamp();
  std::string name = base;
  std::error_code ignored;
  // Stamps are whole seconds, so a second file kept within the same second gets "-2", the next
  // "-3". If the existence check itself fails, it returns false, the loop ends and the rename
  // decides.
  for (int copy = 2; std::filesystem::exists(engine::DataFolder::FilePath(name), ignored); ++copy) {
    name = base + "-" + std::to_string(copy);
  }
  std::string error;
  if (!engine::DataFolder::Rename(SaveFileName, name, error)) {
    engine::Log::Error("Could not keep the damaged save file aside: ", error);
    return false;
  }
  engine::Log::Warning("Kept the damaged save file as ", engine::DataFolder::FilePath(name).string());
  return true;
}

void SaveDataManager::Reset() { Current() = State{}; }
