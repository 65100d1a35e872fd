/*
 * Runs the game's save cycle through GameManager and SaveDataManager on a real folder that belongs
 * to the fixture. Most tests plant something under the save's name, call Initialize and compare
 * three views of the state: the parts the manager hands out, the record SaveDataManager keeps in
 * memory, and the file, read back with SaveData. The manager's state outlives a call, so a test
 * that needs a second start calls Reset first. Log lines tell which path was taken, and a capture
 * therefore has to be open before the call it watches. The last two tests leave the manager out
 * and give parts of their own to SaveDataManager.
 */
#include "game/flow/GameManager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <iterator>

#include "engine/core/Log.h"
#include "game/flow/FileManager.h"
#include "game/flow/LevelDataManager.h"
#include "game/flow/SaveData.h"
#include "game/flow/SaveDataManager.h"
#include "game/flow/UserDataManager.h"
#include "game/items/Inventory.h"
#include "tests/game/GameStateTest.h"
#include "tests/support/FileSizeLimit.h"

namespace {

using GameManagerTest = GameStateTest;

// Counts the damaged saves that were set aside. Searching backwards from position 0 can only match
// at the start, so this is a prefix test and the rest of the name may be anything. The folder must
// exist, or the iterator throws.
int CorruptCopies(const std::filesystem::path& folder) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind("SaveData.dat.corrupt-", 0) == 0) ++count;
  }
  return count;
}

TEST_F(GameManagerTest, FirstRunWritesOneFileAndThePartsHoldItsState) {
  engine::LogCapture log;
  GameManager::Initialize();
  ASSERT_TRUE(GameManager::Initialized());
  EXPECT_EQ(log.Count("Save successful"), 1);
  // A missing file is logged as a failed read, but the start goes on and saves a new state.
  EXPECT_TRUE(log.Contains("Failed to read from "));

  SaveData onDisk;
  std::string error;
  // Reading the file into a record of its own checks what was written, independently of what the
  // manager holds in memory.
  ASSERT_TRUE(onDisk.LoadFromJson(SaveFile(), error)) << error;
  EXPECT_EQ(onDisk.LevelData, (LevelDataManager::LevelData{1, 0, 1, 1}));
  EXPECT_EQ(onDisk.Weapons.size(), 8u);
  EXPECT_EQ(onDisk.UserData.Name, GameManager::UserDataManager()->Name);
  EXPECT_EQ(SaveDataManager::ActualData(), onDisk);
  EXPECT_EQ(GameManager::LevelDataManager()->CurrentLevelIndex, 0);
  EXPECT_EQ(GameManager::LevelDataManager()->LastLevelIndex, 1);
  EXPECT_TRUE(GameManager::Inventory()->GetWeaponData(UsableWeapon::Rifle).Bought);
  // A single entry means that the save left no temporary file behind and set no copy aside.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(_folder.Path()), {}), 1);
}

TEST_F(GameManagerTest, InitializeTwiceReadsAndSavesOnce) {
  GameManager::Initialize();
  Inventory* inventory = GameManager::Inventory();
  // With the file gone, a second Initialize that read would log a failure and one that saved would
  // bring the file back, so either would show.
  std::filesystem::remove(_folder.Path() / "SaveData.dat");

  engine::LogCapture log;
  GameManager::Initialize();
  EXPECT_TRUE(log.Lines().empty()) << "a second Initialize neither reads nor saves";
  EXPECT_FALSE(_folder.Exists("SaveData.dat"));
  EXPECT_EQ(GameManager::Inventory(), inventory) << "the parts are never recreated";
}

TEST_F(GameManagerTest, ExistingFileIsLoadedAndSaveAllDataRereadsTheDisk) {
  // The file is sparse on purpose: one weapon, one item and no UseSoundFX, to show what becomes of
  // the members it leaves out.
  WriteSaveFile(R"({"UserData":{"Name":"Ana","UseMusic":true},"LevelData":{"LastLevelIndex":4,"CurrentLevelIndex":5,)"
                R"("NextLevelIndex":6,"LevelLoopNumber":2},"EquipedWeapon":1,)"
                R"("Weapons":[{"Name":1,"UpgradeLevel":3,"Bought":true}],"Items":[{"Name":3,"Count":4}]})");
  engine::LogCapture log;
  GameManager::Initialize();
  // Loading a sound file writes nothing; only a first run saves on its own.
  EXPECT_EQ(log.Count("Save successful"), 0);
  const Inventory& inventory = *GameManager::Inventory();
  EXPECT_EQ(inventory.EquipedWeapon, UsableWeapon::Railgun);
  EXPECT_EQ(inventory.GetWeaponData(UsableWeapon::Railgun), (Inventory::WeaponData{UsableWeapon::Railgun, 3, true}));
  // Kinds the file does not list keep the constructor's record: the rifle stays owned.
  EXPECT_EQ(inventory.GetWeaponData(UsableWeapon::Rifle), (Inventory::WeaponData{UsableWeapon::Rifle, 0, true}));
  EXPECT_EQ(inventory.GetItemCount(ItemName::Gear), 4);
  EXPECT_EQ(GameManager::UserDataManager()->Name, "Ana");
  // Left out of the file, so it reads as false.
  EXPECT_FALSE(GameManager::UserDataManager()->UseSoundFX);
  EXPECT_EQ(GameManager::LevelDataManager()->LevelLoopNumber, 2);

  // The change lives only in the inventory until SaveAllData writes it.
  GameManager::Inventory()->AddItem(ItemName::Silver, 30);
  GameManager::SaveAllData();
  SaveData onDisk;
  std::string error;
  ASSERT_TRUE(onDisk.LoadFromJson(SaveFile(), error)) << error;
  EXPECT_EQ(onDisk.Weapons.size(), 8u) << "the next save writes every weapon kind";
  // The comparison depends on order: the item loaded from the file comes first, the one added
  // later follows.
  EXPECT_EQ(onDisk.Items, (std::vector<Inventory::ItemData>{{ItemName::Gear, 4}, {ItemName::Silver, 30}}));
  EXPECT_EQ(SaveDataManager::ActualData(), onDisk);

  // The record in memory follows the disk, not the parts: after a failed write it is the old file.
  GameManager::Inventory()->AddItem(ItemName::Silver, 70);
  // Drops the line of the successful save, so that the checks below see only the failing one.
  log.Clear();
  {
    // No file may grow past 0 bytes while this object lives, so the write fails. The block ends
    // before the checks.
    const engine::testing::FileSizeLimit full(0);
    GameManager::SaveAllData();
  }
  EXPECT_EQ(log.Count("Failed to write to "), 1) << "a failed save is reported, once";
  EXPECT_FALSE(log.Contains("Save successful"));
  EXPECT_EQ(SaveDataManager::ActualData(), onDisk);
  // 30 saved and 70 added since: the unsaved silver is not rolled back, so a later save can still
  // write it.
  EXPECT_EQ(GameManager::Inventory()->GetItemCount(ItemName::Silver), 100) << "memory keeps its state";
}

TEST_F(GameManagerTest, DamagedFileIsKeptAsideBeforeTheFirstRunSave) {
  // Two kinds of damage: text that breaks off before the JSON is complete, and complete JSON with
  // a string where a number belongs.
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"not JSON", R"({"UserData":{"Name":"Ana")"},
      {"wrong type", R"({"Items":[{"Name":0,"Count":"lots"}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the reset Initialize would return at once in the second case, and the folder must
    // lose the first case's save and copy.
    GameManager::Reset();
    for (const auto& entry : std::filesystem::directory_iterator(_folder.Path())) std::filesystem::remove(entry);
    WriteSaveFile(c.text);

    engine::LogCapture log;
    GameManager::Initialize();
    EXPECT_TRUE(GameManager::Initialized());
    EXPECT_TRUE(log.Contains("is damaged"));
    EXPECT_TRUE(log.Contains("Kept the damaged save file as "));
    EXPECT_EQ(log.Count("Save successful"), 1);
    // Asserted, because the loop below compares whatever is not the save itself and would pass
    // without checking anything if no copy existed.
    ASSERT_EQ(CorruptCopies(_folder.Path()), 1);
    for (const auto& entry : std::filesystem::directory_iterator(_folder.Path())) {
      if (entry.path().filename() != "SaveData.dat") {
        // The copy holds the planted text unchanged, so the player's data can still be recovered
        // by hand.
        EXPECT_EQ(_folder.Read(entry.path().filename().string()), c.text);
      }
    }
    EXPECT_TRUE(SaveDataManager::DataExist()) << "a new first-run save replaced it";
  }
}

// Nothing that stands under the save's name may hang the start or fill the memory: what cannot
// hold a save the game wrote is damaged.
TEST_F(GameManagerTest, WhatIsNoSaveFileIsKeptAsideWithoutWaitingOrReadingItAll) {
  const std::filesystem::path save = _folder.Path() / "SaveData.dat";
  // Opening a FIFO for reading normally waits for a writer, and /dev/zero never comes to an end.
  // The third text is MaxFileSize letters plus the JSON around them, so it is just over the limit.
  const struct {
    const char* name;
    std::function<void()> plant;
  } cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(save.c_str(), 0644), 0); }},
      {"a link to an endless device", [&] { std::filesystem::create_symlink("/dev/zero", save); }},
      {"a file larger than any save",
       [&] { WriteSaveFile(R"({"UserData":{"Name":")" + std::string(FileManager::MaxFileSize, 'a') + R"("}})"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameManager::Reset();
    // Removing a symbolic link deletes the link and not its target, so this also clears what the
    // cases before have left.
    for (const auto& entry : std::filesystem::directory_iterator(_folder.Path())) std::filesystem::remove(entry);
    c.plant();

    engine::LogCapture log;
    GameManager::Initialize();
    EXPECT_TRUE(GameManager::Initialized());
    EXPECT_EQ(log.Count("is damaged"), 1);
    EXPECT_EQ(CorruptCopies(_folder.Path()), 1);
    // symlink_status does not follow links, so a link left under the save's name would not pass as
    // a regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(save))) << "a fresh save";
    EXPECT_TRUE(SaveDataManager::DataExist());
  }
}

// Each repaired field is one line naming it as the file does; everything else of the record stays.
TEST_F(GameManagerTest, ValuesOutOfRangeAreRepairedOnLoadAndTheNextSaveWritesTheRepair) {
  // Sound values stand among the bad ones, such as the weapon of kind 6 at level 4 and the 7
  // pieces of item 3, to show that a repair leaves its neighbours alone.
  WriteSaveFile(R"({"UserData":{"Name":"Ana","UseViewAssitance":true,"UseDamageNumbers":false,"UseMusic":true,)"
                R"("UseSoundFX":true},"LevelData":{"LastLevelIndex":4,"CurrentLevelIndex":5,"NextLevelIndex":6,)"
                R"("LevelLoopNumber":-2},"EquipedWeapon":42,"Weapons":[{"Name":1,"UpgradeLevel":99,"Bought":true},)"
                R"({"Name":9,"UpgradeLevel":1,"Bought":true},{"Name":2,"UpgradeLevel":-3,"Bought":true},)"
                R"({"Name":6,"UpgradeLevel":4,"Bought":true}],"Items":[{"Name":0,"Count":-5},{"Name":20,"Count":4},)"
                R"({"Name":3,"Count":7}]})");
  // The indices are those of the file: the third weapon is still Weapons[2] although the second
  // one is dropped.
  const char* const repairs[] = {
      "LevelData.LevelLoopNumber: -2 is negative; it becomes 0",
      "EquipedWeapon: 42 is no weapon the game knows; the Rifle is equipped instead",
      "Weapons[0].UpgradeLevel: 99 is outside 0 to 10; it becomes 10",
      "Weapons[1].Name: 9 is no kind the game knows; the record is dropped",
      "Weapons[2].UpgradeLevel: -3 is outside 0 to 10; it becomes 0",
      "Items[0].Count: -5 is negative; it becomes 0",
      "Items[1].Name: 20 is no kind the game knows; the record is dropped",
  };
  engine::LogCapture log;
  GameManager::Initialize();
  for (const char* repair : repairs) EXPECT_EQ(log.Count(repair), 1) << repair;
  // Each expected line occurs once and the total is the same seven, so no other field was touched.
  EXPECT_EQ(log.Count("Repaired the save file "), static_cast<int>(std::size(repairs)));
  EXPECT_FALSE(log.Contains("is damaged")) << "a repaired record is no damaged file";
  EXPECT_EQ(CorruptCopies(_folder.Path()), 0);

  const Inventory& inventory = *GameManager::Inventory();
  EXPECT_EQ(inventory.EquipedWeapon, UsableWeapon::Rifle) << "never into a level unarmed";
  // 99 is cut to the upper bound 10, and the Bat's -3 below is raised to 0; both weapons stay
  // bought.
  EXPECT_EQ(inventory.GetWeaponData(UsableWeapon::Railgun), (Inventory::WeaponData{UsableWeapon::Railgun, 10, true}));
  EXPECT_EQ(inventory.GetWeaponData(UsableWeapon::Bat), (Inventory::WeaponData{UsableWeapon::Bat, 0, true}));
  EXPECT_EQ(inventory.GetWeaponData(UsableWeapon::Crossbow), (Inventory::WeaponData{UsableWeapon::Crossbow, 4, true}));
  EXPECT_EQ(inventory.GetItemCount(ItemName::Silver), 0);
  EXPECT_EQ(inventory.GetItemCount(ItemName::Gear), 7);
  EXPECT_EQ(GameManager::UserDataManager()->Name, "Ana");
  EXPECT_FALSE(GameManager::UserDataManager()->UseDamageNumbers);
  EXPECT_EQ(GameManager::LevelDataManager()->CurrentLevelIndex, 5);
  EXPECT_EQ(GameManager::LevelDataManager()->LevelLoopNumber, 0);

  GameManager::SaveAllData();
  SaveData onDisk;
  std::string error;
  ASSERT_TRUE(onDisk.LoadFromJson(SaveFile(), error)) << error;
  EXPECT_EQ(onDisk.EquipedWeapon, UsableWeapon::Rifle);
  EXPECT_EQ(onDisk.Weapons.size(), 8u) << "no record of an unknown kind";
  // A known item with a bad count stays in the list with 0, while the unknown kind 20 is gone.
  EXPECT_EQ(onDisk.Items, (std::vector<Inventory::ItemData>{{ItemName::Silver, 0}, {ItemName::Gear, 7}}));
  // Forgets the loaded state, so that the next Initialize really reads the repaired file; the log
  // is cleared of the first load's repairs.
  GameManager::Reset();
  log.Clear();
  GameManager::Initialize();
  EXPECT_FALSE(log.Contains("Repaired")) << "the saved record is sound";
}

TEST_F(GameManagerTest, UnreadableFileIsNeverOverwritten) {
  // A directory under the save file's name: it exists, and no read can succeed.
  std::filesystem::create_directories(_folder.Path() / "SaveData.dat");
  // Content that must survive; it also keeps the directory from being empty.
  _folder.Write("SaveData.dat/inside", "precious");

  engine::LogCapture log;
  GameManager::Initialize();
  EXPECT_TRUE(GameManager::Initialized());
  EXPECT_TRUE(GameManager::SavingBlocked());
  EXPECT_TRUE(log.Contains("exists but cannot be read"));
  // Unlike a damaged file, one that cannot be read is neither moved aside nor replaced, since it
  // may still hold a good save. The new state exists only in memory.
  EXPECT_EQ(log.Count("Save successful"), 0);
  EXPECT_EQ(GameManager::LevelDataManager()->CurrentLevelIndex, 0) << "the session runs from a new state";

  // The block outlasts the start: an explicit save is refused as well, and says so in the log.
  GameManager::SaveAllData();
  EXPECT_TRUE(log.Contains("Not saving"));
  EXPECT_TRUE(std::filesystem::is_directory(_folder.Path() / "SaveData.dat"));
  EXPECT_EQ(_folder.Read("SaveData.dat/inside"), "precious");
  EXPECT_EQ(CorruptCopies(_folder.Path()), 0);
}

TEST_F(GameManagerTest, FirstRunSaveThatCannotBeWrittenKeepsTheNewState) {
  // The data path leads through "blocked", which is a plain file, so the folder cannot be created
  // and the first save must fail.
  engine::DataFolder::SetPath(_folder.Path() / "blocked" / "data");
  _folder.Write("blocked", "a file where the folder should be");
  engine::LogCapture log;
  GameManager::Initialize();
  EXPECT_TRUE(GameManager::Initialized());
  // The record stands for what is on disk, and nothing got there; the parts below hold the
  // first-run state all the same.
  EXPECT_FALSE(SaveDataManager::DataExist());
  EXPECT_TRUE(log.Contains("Failed to write to "));
  EXPECT_EQ(GameManager::LevelDataManager()->LevelLoopNumber, 1);
  EXPECT_TRUE(GameManager::Inventory()->GetWeaponData(UsableWeapon::Rifle).Bought);
}

TEST_F(GameManagerTest, SingleSaveableOperations) {
  UserDataManager user;
  engine::LogCapture log;
  // No record has been read yet, so there is nothing to load from, which is logged and not thrown.
  SaveDataManager::LoadJsonData(user);
  EXPECT_TRUE(log.Contains("Can't load data!"));

  // Saving with no record read still writes a complete record of what the part fills.
  ASSERT_TRUE(SaveDataManager::SaveJsonData(user));
  // Takes the record from the disk again, so the name compared below has been through the file.
  SaveDataManager::UpdateActualData();
  ASSERT_TRUE(SaveDataManager::DataExist());
  EXPECT_EQ(SaveDataManager::ActualData()->UserData.Name, user.Name);

  UserDataManager other;
  SaveDataManager::LoadJsonData(other);
  EXPECT_EQ(other.Name, user.Name);

  log.Clear();
  // Stays in force to the end of the test. The failure reaches the caller as the return value and
  // the log as a line.
  const engine::testing::FileSizeLimit full(0);
  EXPECT_FALSE(SaveDataManager::SaveJsonData(user));
  EXPECT_TRUE(log.Contains("Can't save data!"));
}

TEST_F(GameManagerTest, LoadJsonDataListReadsTheFileIntoEveryPart) {
  // Only one member of LevelData and one item are given; the rest has to come from defaults.
  WriteSaveFile(R"({"LevelData":{"CurrentLevelIndex":7},"Items":[{"Name":8,"Count":2}]})");
  Inventory inventory;
  LevelDataManager level;
  // The list only points to the parts, which stay the test's own and must outlive the call.
  ISaveable* const parts[] = {&inventory, &level};
  engine::LogCapture log;
  SaveDataManager::LoadJsonData(parts);
  EXPECT_TRUE(log.Contains("Load complete"));
  EXPECT_EQ(level.CurrentLevelIndex, 7);
  // A first run starts this number at 1, so the 0 shows that the load wrote the member even though
  // the file lacks it.
  EXPECT_EQ(level.LevelLoopNumber, 0) << "a missing member reads as the fresh record's 0";
  EXPECT_EQ(inventory.GetItemCount(ItemName::Bulb), 2);
  EXPECT_FALSE(SaveDataManager::DataExist()) << "the fresh record used for loading is not kept";
}

}  // namespace
