/*
 * Checks the save record as JSON: the exact text of a first run, the round trip, and how reading
 * treats missing, unknown, damaged or deeply nested input. The managers each fill their share of
 * one `SaveData` through `PopulateSaveData`, `ToJson` turns it into text, and `LoadFromJson` reads
 * text over an existing record. A failed read returns false with a message and must leave the
 * record as it was. The first-run text depends on the random state, so the generator is seeded
 * before the managers are made.
 */
#include "game/flow/SaveData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/flow/LevelDataManager.h"
#include "game/flow/SaveJson.h"
#include "game/flow/UserDataManager.h"
#include "game/items/Inventory.h"

namespace {

// Binary mode keeps line ends untouched, which a comparison byte for byte needs. A file that
// cannot be opened gives an empty string, so the caller checks for that first.
std::string Golden() {
  std::ifstream in(std::filesystem::path(DUSTLINE_TEST_DATA_DIR) / "first_run_SaveData.dat", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

SaveData FirstRunRecord() {
  // Has to run before `UserDataManager` is constructed, because the constructor draws the player's
  // random number. Another seed, or another random draw in between, would give a different name
  // and break the match with the golden file.
  engine::Random::InitState(20261222);
  Inventory inventory;
  UserDataManager user;
  LevelDataManager level;
  SaveData record;
  inventory.PopulateSaveData(record);
  user.PopulateSaveData(record);
  level.PopulateSaveData(record);
  return record;
}

TEST(SaveDataTest, FirstRunRecordMatchesTheGoldenFileByteForByte) {
  const std::string golden = Golden();
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(FirstRunRecord().ToJson(), golden);
  // What the golden file promises, stated on its own so a regenerated golden cannot drift.
  EXPECT_EQ(golden.find('\n'), std::string::npos);
  EXPECT_EQ(golden.find(' '), std::string::npos);
  // Searching backwards from position 0 can match only at the very start, so this checks how the
  // text begins.
  EXPECT_NE(golden.rfind("{\"UserData\":{\"Name\":\"Player#", 0), std::string::npos);
  // The closing brace right after the empty list shows that the items are the last member of the
  // record.
  EXPECT_NE(golden.find("\"Items\":[]}"), std::string::npos);
}

TEST(SaveDataTest, FreshRecordAndRoundTrip) {
  const SaveData fresh;
  EXPECT_TRUE(fresh.Weapons.empty());
  EXPECT_TRUE(fresh.Items.empty());
  // An empty record starts with loop 0, whereas a new `LevelDataManager` starts in loop 1. Reading
  // keeps the record's own values for whatever the text leaves out.
  EXPECT_EQ(fresh.LevelData, (LevelDataManager::LevelData{0, 0, 0, 0}));
  EXPECT_EQ(fresh.UserData, (UserDataManager::UserData{"", false, false, false, false}));

  SaveData record = FirstRunRecord();
  record.Items = {{ItemName::Gear, 3}, {ItemName::Silver, 250}};
  // Relies on the first-run record holding at least five weapons.
  record.Weapons[4] = {UsableWeapon::Minigun, 7, true};
  // Letters outside ASCII, quotes and a backslash: the writer has to escape what JSON requires and
  // the reader has to restore the same bytes.
  record.UserData.Name = "Ødegård \"the\" \\ player";
  SaveData read;
  std::string error;
  ASSERT_TRUE(read.LoadFromJson(record.ToJson(), error)) << error;
  EXPECT_EQ(read, record);
}

// Each case: the file's text and what the fresh record becomes.
TEST(SaveDataTest, ReadingKeepsFreshValuesForMissingMembersAndIgnoresUnknownOnes) {
  std::string error;

  SaveData noLevelData;
  ASSERT_TRUE(noLevelData.LoadFromJson(R"({"UserData":{"Name":"A","UseMusic":true},"EquipedWeapon":2})", error));
  EXPECT_EQ(noLevelData.LevelData, (LevelDataManager::LevelData{0, 0, 0, 0}))
      << "not LevelDataManager's constructor values";
  EXPECT_EQ(noLevelData.UserData, (UserDataManager::UserData{"A", false, false, true, false}));
  // Weapons are stored as numbers, here 2 for the bat, so renumbering the enum would change the
  // meaning of existing saves.
  EXPECT_EQ(noLevelData.EquipedWeapon, UsableWeapon::Bat);

  SaveData noUserData;
  ASSERT_TRUE(noUserData.LoadFromJson(R"({"LevelData":{"CurrentLevelIndex":4}})", error));
  EXPECT_EQ(noUserData.UserData, (UserDataManager::UserData{"", false, false, false, false}));
  EXPECT_EQ(noUserData.LevelData, (LevelDataManager::LevelData{0, 4, 0, 0}));

  SaveData unknown;
  ASSERT_TRUE(unknown.LoadFromJson(
      R"({"Extra":[1,2],"Items":[{"Name":3,"Count":5,"Colour":"red"}],"UserData":{"Nick":"x"}})", error));
  // An unknown member inside a list entry is skipped too, and the rest of the entry is still read.
  EXPECT_EQ(unknown.Items, (std::vector<Inventory::ItemData>{{ItemName::Gear, 5}}));
  EXPECT_EQ(unknown.UserData.Name, "");

  // A list replaces the target's list whole, even an empty one.
  SaveData target;
  target.Items = {{ItemName::Gold, 1}, {ItemName::Iron, 2}};
  target.Weapons = {{UsableWeapon::Rifle, 1, true}};
  ASSERT_TRUE(target.LoadFromJson(R"({"Items":[],"Weapons":[{"Name":6}]})", error));
  EXPECT_TRUE(target.Items.empty());
  // The entry gives only a name. Its other fields are 0 and false, not the 1 and true of the rifle
  // that held the same place before.
  EXPECT_EQ(target.Weapons, (std::vector<Inventory::WeaponData>{{UsableWeapon::Crossbow, 0, false}}));
}

TEST(SaveDataTest, DamagedTextIsRefusedAndLeavesTheRecordAlone) {
  // The expected reasons include the path to the bad value, down to the list position. The two
  // large numbers lie just outside 32 bits: 4294967296 is 2 to the power of 32 and would become 0
  // if its upper bits were dropped, and -2147483649 is one below the smallest value.
  const struct {
    const char* text;
    const char* reason;  // a fragment of the error
  } cases[] = {
      {"", "not valid JSON"},
      {R"({"UserData":{"Name":"A"})", "not valid JSON"},
      {"[1,2]", "expected a JSON object"},
      {R"({"UserData":{"Name":5}})", "UserData.Name: expected a string"},
      {R"({"UserData":{"UseMusic":1}})", "UserData.UseMusic: expected true or false"},
      {R"({"LevelData":"none"})", "LevelData: expected an object"},
      {R"({"LevelData":{"LevelLoopNumber":1.5}})", "LevelData.LevelLoopNumber: expected a 32-bit whole number"},
      {R"({"EquipedWeapon":4294967296})", "EquipedWeapon: expected a 32-bit whole number"},
      {R"({"EquipedWeapon":-2147483649})", "EquipedWeapon"},
      {R"({"Weapons":{"Name":0}})", "Weapons: expected an array"},
      {R"({"Weapons":[{"Name":0},7]})", "Weapons[1]: expected an object"},
      {R"({"Items":[{"Name":0,"Count":"12"}]})", "Items[0].Count: expected a 32-bit whole number"},
      {R"({"Items":[{"Name":null,"Count":1}]})", "Items[0].Name"},
      // Numbers beyond every type are the JSON library's errors, not a crash.
      {R"({"LevelData":{"LevelLoopNumber":1e999}})", "not valid JSON"},
      {"-1e400", "not valid JSON"},
  };
  for (const auto& c : cases) {
    SaveData record;
    // Marks that differ from a fresh record, so a failed read that cleared or partly filled it
    // would show.
    record.Items = {{ItemName::Bulb, 9}};
    record.UserData.Name = "kept";
    std::string error;
    EXPECT_FALSE(record.LoadFromJson(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
    EXPECT_EQ(record.Items, (std::vector<Inventory::ItemData>{{ItemName::Bulb, 9}})) << c.text;
    EXPECT_EQ(record.UserData.Name, "kept") << c.text;
  }
}

TEST(SaveDataTest, NestingDeeperThanTheBoundIsRefusedWhereverItIs) {
  // `depth` containers in all, the outermost object included.
  const auto nested = [](const char* member, int depth) {
    // The outermost object counts as one container, so the arrays make up the rest: depth 3 gives
    // an object around [[]].
    const auto arrays = static_cast<std::size_t>(depth - 1);
    // The weapon stands after the nested part. Reading it as 3 shows that the text behind a
    // skipped unknown member still counts.
    return std::string(R"({")") + member + R"(":)" + std::string(arrays, '[') + std::string(arrays, ']') +
           R"(,"EquipedWeapon":3})";
  };
  // The first two cases sit on either side of the bound. The third puts the nesting into a known
  // member, where the depth must be reported and not a wrong type.
  const struct {
    const char* member;
    int depth;
    bool read;
  } cases[] = {
      {"Unknown", SaveJson::MaxDepth, true},
      {"Unknown", SaveJson::MaxDepth + 1, false},
      {"Weapons", SaveJson::MaxDepth + 1, false},
      {"Unknown", 48'000, false},
  };
  for (const auto& c : cases) {
    SaveData record;
    std::string error;
    EXPECT_EQ(record.LoadFromJson(nested(c.member, c.depth), error), c.read) << c.member << " " << c.depth;
    // A refused text leaves the rifle, the value of a fresh record, although the text asks for
    // weapon 3.
    EXPECT_EQ(record.EquipedWeapon, c.read ? UsableWeapon::BonusGun : UsableWeapon::Rifle);
    if (!c.read) {
      EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
    }
  }
}

TEST(SaveDataTest, BoundariesOfThirtyTwoBitsAreRead) {
  SaveData record;
  std::string error;
  ASSERT_TRUE(record.LoadFromJson(R"({"Items":[{"Name":0,"Count":2147483647},{"Name":1,"Count":-2147483648}]})", error));
  EXPECT_EQ(record.Items[0].Count, 2147483647);
  // Written as a subtraction because 2147483648 does not fit in an int, so the smallest value has
  // no direct literal of that type.
  EXPECT_EQ(record.Items[1].Count, -2147483647 - 1);
}

TEST(UserDataManagerTest, NewPlayersGetFourDigitNames) {
  // Names are random, so many players are made to give a number outside the range a chance to
  // appear.
  for (int i = 0; i < 200; ++i) {
    const UserDataManager user;
    // Seven characters of "Player#" and four digits make 11, and the number starts at position 7.
    ASSERT_EQ(user.Name.size(), 11u) << user.Name;
    ASSERT_EQ(user.Name.rfind("Player#", 0), 0u);
    const int number = std::stoi(user.Name.substr(7));
    EXPECT_GE(number, 1000);
    EXPECT_LE(number, 9999);
    // New players begin with all four settings on, while an empty save record has them off.
    EXPECT_TRUE(user.UseViewAssitance && user.UseDamageNumbers && user.UseMusic && user.UseSoundFX);
  }
}

}  // namespace
