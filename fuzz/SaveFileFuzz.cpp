// The game's start over any text in the save file, the way a player's phone meets a file that a
// full disk, a crash or a hand edit left behind. Beyond not crashing, the start keeps its
// promises: a regular file never blocks saving, the game always starts with a record, a file
// `dustline-save validate` calls sound loads without repair, and what the game saves next is
// sound and reads back as the record it holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"
#include "fuzz/ScratchFolder.h"
#include "game/flow/FileManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveData.h"
#include "game/flow/SaveDataManager.h"
#include "game/flow/SaveDataRules.h"
#include "tools/save/SaveFileCheck.h"

namespace {

const fuzz::ScratchFolder& DataFolder() {
  static const fuzz::ScratchFolder folder;
  return folder;
}

std::string SaveFileText() {
  std::string text;
  fuzz::Expect(FileManager::LoadFromFile(SaveDataManager::SaveFileName, text), "the save in place can be read");
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::DataFolder::SetPath(DataFolder().Path());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bool checkedSound = SaveFileCheck::Problems(text).empty();

  DataFolder().Empty();
  DataFolder().Write(SaveDataManager::SaveFileName, data, size);
  engine::Random::InitState(1);
  GameManager::Reset();
  engine::LogCapture log;
  GameManager::Initialize();
  fuzz::Expect(!GameManager::SavingBlocked(), "a regular file never blocks saving");
  fuzz::Expect(SaveDataManager::DataExist(), "the game starts with a record");
  if (checkedSound) {
    fuzz::Expect(SaveDataManager::LastReadState() == SaveDataManager::FileState::Sound, "a sound file loads");
    fuzz::Expect(log.Count("Repaired") == 0, "a sound file loads without repair");
    fuzz::Expect(SaveFileText() == text, "a sound file stays as it is at the start");
  }

  GameManager::SaveAllData();
  const std::string written = SaveFileText();
  fuzz::Expect(SaveFileCheck::Problems(written).empty(), "what the game saves, validate calls sound");
  SaveData reread;
  std::string error;
  fuzz::Expect(reread.LoadFromJson(written, error), "what the game saves reads back");
  fuzz::Expect(SaveDataRules::Repair(reread).empty(), "what the game saves needs no repair");
  fuzz::Expect(reread == *SaveDataManager::ActualData(), "what the game saves is the record it holds");
  return 0;
}
