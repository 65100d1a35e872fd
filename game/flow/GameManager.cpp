/*
 * Owns the inventory, the user data and the level progress, and decides when the save file may be
 * written. Initialize creates the parts, asks SaveDataManager what is on disk, writes a first save
 * where that is allowed, and then fills the parts from the record. SaveAllData hands the same
 * three parts to SaveDataManager as ISaveable. All of it lives in one static State, which Reset
 * replaces.
 */
#include "game/flow/GameManager.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "game/flow/LevelDataManager.h"
#include "game/flow/SaveDataManager.h"
#include "game/flow/UserDataManager.h"
#include "game/items/Inventory.h"

namespace {

struct State {
  std::unique_ptr<Inventory> inventory;
  std::unique_ptr<UserDataManager> userData;
  std::unique_ptr<LevelDataManager> levelData;
  bool initialized = false;
  // Once set, it holds until Reset, and SaveAllData returns before touching the file.
  bool savingBlocked = false;
};

State& Current() {
  static State state;
  return state;
}

void BlockSaving(const char* reason) {
  Current().savingBlocked = true;
  engine::Log::Error("The save file ", engine::DataFolder::FilePath(SaveDataManager::SaveFileName).string(), " ",
                     reason, "; it is left as it is and nothing is saved in this session");
}

}  // namespace

void GameManager::Initialize() {
  State& state = Current();
  // The flag is set only at the end, so a call that was cut short by an exception can be repeated
  // and starts again with new parts.
  if (state.initialized) return;
  state.inventory = std::make_unique<::Inventory>();
  state.userData = std::make_unique<::UserDataManager>();
  state.levelData = std::make_unique<::LevelDataManager>();
  state.savingBlocked = false;

  SaveDataManager::UpdateActualData();
  if (!SaveDataManager::DataExist()) {
    switch (SaveDataManager::LastReadState()) {
      case SaveDataManager::FileState::Missing:
        // Works although `initialized` is still false, because SaveAllData only asks whether the
        // parts exist. It also re-reads the file, so the record tested below is the one just
        // written.
        SaveAllData();
        break;
      case SaveDataManager::FileState::Damaged:
        // The new save may take the damaged file's place only after that file has been moved;
        // otherwise saving is blocked so that nothing overwrites it.
        if (SaveDataManager::KeepDamagedFileAside()) {
          SaveAllData();
        } else {
          BlockSaving("is damaged and could not be moved aside");
        }
        break;
      case SaveDataManager::FileState::Unreadable:
        BlockSaving("exists but cannot be read");
        break;
      case SaveDataManager::FileState::Sound:
        break;
    }
  }
  // Without a record (the first-run save could not be written) the parts keep their new state.
  if (const std::optional<SaveData>& data = SaveDataManager::ActualData()) {
    state.inventory->LoadFromSaveData(*data);
    state.userData->LoadFromSaveData(*data);
    state.levelData->LoadFromSaveData(*data);
  }
  state.initialized = true;
}

void GameManager::SaveAllData() {
  State& state = Current();
  if (!state.inventory) {
    engine::Log::Error("GameManager::SaveAllData called before Initialize: there is nothing to save");
    return;
  }
  if (state.savingBlocked) {
    engine::Log::Warning("Not saving: the save file could not be read at start-up and is kept as it is");
    return;
  }
  ISaveable* const parts[] = {state.inventory.get(), state.userData.get(), state.levelData.get()};
  SaveDataManager::SaveJsonData(parts);
  // Without this, ActualData would go on describing the file as it was before the save.
  SaveDataManager::UpdateActualData();
}

Inventory* GameManager::Inventory() { return Current().inventory.get(); }

UserDataManager* GameManager::UserDataManager() { return Current().userData.get(); }

LevelDataManager* GameManager::LevelDataManager() { return Current().levelData.get(); }

bool GameManager::Initialized() { return Current().initialized; }

bool GameManager::SavingBlocked() { return Current().savingBlocked; }

void GameManager::Reset() {
  // Destroys the three parts, so pointers taken from the accessors before this call dangle.
  Current() = State{};
  SaveDataManager::Reset();
}
