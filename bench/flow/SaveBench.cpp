// The cost of one save: the record to JSON and back, the atomic write with its fsync, and the
// whole SaveAllData (write and re-read). Saves happen a handful of times per level, never per frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveData.h"
#include "game/flow/SaveDataManager.h"
#include "game/items/Inventory.h"

namespace {

// Builds the in-memory record that the JSON and atomic-write benchmarks share; nothing here
// touches the disk. Amounts differ by kind, 100 for kind 0, 101 for kind 1 and so on.
SaveData PlayedRecord() {
  Inventory inventory;
  for (int kind = 0; kind < ItemNameCount; ++kind) inventory.AddItem(static_cast<ItemName>(kind), 100 + kind);
  SaveData record;
  inventory.PopulateSaveData(record);
  record.UserData.Name = "Player#4821";
  return record;
}

// Points the process-wide data folder at a temporary directory for as long as the object lives.
// Declare it before any code that saves: the destructor deletes the directory with its contents
// and resets the path.
struct TemporaryDataFolder {
  TemporaryDataFolder() : path(std::filesystem::temp_directory_path() / "dustline-bench-save") {
    std::filesystem::create_directories(path);
    engine::DataFolder::SetPath(path);
  }
  ~TemporaryDataFolder() {
    std::filesystem::remove_all(path);
    engine::DataFolder::ResetPath();
  }
  std::filesystem::path path;
};

void BM_SaveDataToJson(benchmark::State& state) {
  const SaveData record = PlayedRecord();
  for (auto _ : state) benchmark::DoNotOptimize(record.ToJson());
}
BENCHMARK(BM_SaveDataToJson);

void BM_SaveDataLoadFromJson(benchmark::State& state) {
  // Serialised once outside the loop, so the timing covers parsing and not ToJson.
  const std::string text = PlayedRecord().ToJson();
  std::string error;
  for (auto _ : state) {
    // A new record per iteration keeps one load from starting on the previous one's contents; its
    // construction and destruction are timed too.
    SaveData record;
    benchmark::DoNotOptimize(record.LoadFromJson(text, error));
  }
}
BENCHMARK(BM_SaveDataLoadFromJson);

void BM_AtomicWrite(benchmark::State& state) {
  TemporaryDataFolder folder;
  const std::string text = PlayedRecord().ToJson();
  std::string error;
  // The name stays the same, so after the first successful write each iteration replaces an
  // existing file.
  for (auto _ : state) benchmark::DoNotOptimize(engine::DataFolder::WriteTextAtomic("SaveData.dat", text, error));
}
BENCHMARK(BM_AtomicWrite)->Unit(benchmark::kMicrosecond);

void BM_SaveAllData(benchmark::State& state) {
  TemporaryDataFolder folder;
  engine::LogCapture quiet;
  // GameManager's state is static and outlives a benchmark, so it is reset before Initialize and
  // again after the loop, while the temporary folder is still in place.
  GameManager::Reset();
  GameManager::Initialize();
  for (auto _ : state) GameManager::SaveAllData();
  GameManager::Reset();
}
BENCHMARK(BM_SaveAllData)->Unit(benchmark::kMicrosecond);

}  // namespace
