/*
 * Checks the chain of levels and a player's progress along it. The shipped catalogue is tested as
 * it is, while small catalogues written into a temporary folder try out duplicates, broken links
 * and bad fields. Both are loaded through `GameContent`, whose folder has to be set before the
 * load; a refused catalogue comes back as null with the reasons in the log. `LevelDataManager`
 * then takes each won level and moves its indices to the linked ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "game/flow/GameContent.h"
#include "game/flow/LevelData.h"
#include "game/flow/LevelDataManager.h"
#include "game/flow/LevelDataStorage.h"
#include "game/flow/SaveData.h"
#include "tests/support/TempFolder.h"

namespace {

// Not the file's real place: this path leads to assets/levels/catalogue.json, the file that
// `Catalogue` writes below.
constexpr std::string_view CataloguePath = "Datas/Levels/catalogue";

// Gives null if the catalogue cannot be loaded, so callers assert on it before use.
std::shared_ptr<const LevelDataStorage> ShippedCatalogue() {
  GameContent::SetFolder(DUSTLINE_CONTENT_ROOT);
  return GameContent::Load<LevelDataStorage>(CataloguePath);
}

TEST(LevelCatalogueTest, ShippedChainIsTheTutorialThenNineLevelsLoopingBack) {
  const std::shared_ptr<const LevelDataStorage> catalogue = ShippedCatalogue();
  ASSERT_TRUE(catalogue);
  const std::vector<std::string> keys = {"tutorial", "desert_1", "desert_2", "desert_3", "forest_1",
                                         "forest_2", "forest_3", "city_1",   "city_2",   "city_3"};
  // An ASSERT, because the loop below indexes the catalogue by the positions of `keys`.
  ASSERT_EQ(catalogue->Levels().size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const LevelData& level = *catalogue->Levels()[i];
    EXPECT_EQ(level.Scene(), keys[i]);
    EXPECT_EQ(level.BuildIndex(), static_cast<int>(i) + 1);
    // After the tutorial the levels come in threes. For forest_2, i is 5: the stage is 4 % 3 + 1 =
    // 2 and the location 4 / 3 = 1, which is Forest. The cast depends on the order of the enum's
    // values. The tutorial is set apart as stage 0 in the desert.
    EXPECT_EQ(level.Stage(), i == 0 ? 0 : static_cast<int>((i - 1) % 3) + 1);
    EXPECT_EQ(level.Location(), i == 0 ? LevelLocation::Desert : static_cast<LevelLocation>((i - 1) / 3));
    ASSERT_NE(level.NextLevel(), nullptr);
    // The last level links back to desert_1 and not to the tutorial, so the tutorial is played
    // only once.
    EXPECT_EQ(level.NextLevel()->Scene(), i + 1 < keys.size() ? keys[i + 1] : "desert_1");
  }
  EXPECT_EQ(catalogue->GetLevelByIndex(10)->Scene(), "city_3");
  EXPECT_EQ(catalogue->GetLevelByIndex(0), nullptr) << "index 0 is the boot scene, no level";
  EXPECT_EQ(catalogue->GetLevelByIndex(11), nullptr);
  EXPECT_EQ(catalogue->GetLevelByLocation(LevelLocation::Forest)->Scene(), "forest_1");
  // The tutorial shares its location with the three desert levels, and the first match in list
  // order is returned.
  EXPECT_EQ(catalogue->GetLevelByLocation(LevelLocation::Desert)->Scene(), "tutorial");
}

TEST(LevelCatalogueTest, VictoriesWalkTheChainAndCountLoopsOnlyOnTheWrap) {
  const std::shared_ptr<const LevelDataStorage> catalogue = ShippedCatalogue();
  ASSERT_TRUE(catalogue);
  LevelDataManager progress;  // the first-run state: the tutorial, loop 1

  // The tutorial is won from current index 0: nothing lies below 0, so the loop stays.
  ASSERT_TRUE(progress.AdvanceOnVictory(*catalogue->GetLevelByIndex(1)));
  EXPECT_EQ(progress.LevelLoopNumber, 1);
  EXPECT_EQ(progress.LastLevelIndex, 1);
  EXPECT_EQ(progress.CurrentLevelIndex, 2);
  EXPECT_EQ(progress.NextLevelIndex, 3);

  // Three rounds of nine victories, with the loop number checked before each one. A count that
  // rose anywhere but on the step from 10 back to 2 would fail at the level where it happened.
  for (int loop = 1; loop <= 3; ++loop) {
    for (int index = 2; index <= 10; ++index) {
      ASSERT_EQ(progress.CurrentLevelIndex, index);
      ASSERT_EQ(progress.LevelLoopNumber, loop) << "before winning level " << index;
      ASSERT_TRUE(progress.AdvanceOnVictory(*catalogue->GetLevelByIndex(progress.CurrentLevelIndex)));
      EXPECT_EQ(progress.LastLevelIndex, index);
    }
    // city_3 won: back to desert_1 in the next loop.
    EXPECT_EQ(progress.LevelLoopNumber, loop + 1);
    EXPECT_EQ(progress.CurrentLevelIndex, 2);
    EXPECT_EQ(progress.NextLevelIndex, 3);
  }
}

TEST(LevelCatalogueTest, ProgressRoundTripsThroughTheRecordInItsFieldOrder) {
  LevelDataManager progress;
  // Four different values, so two swapped fields cannot pass unnoticed. The record lists the last
  // index ahead of the current one, hence 6, 7, 8, 3.
  progress.CurrentLevelIndex = 7;
  progress.LastLevelIndex = 6;
  progress.NextLevelIndex = 8;
  progress.LevelLoopNumber = 3;
  SaveData record;
  progress.PopulateSaveData(record);
  EXPECT_EQ(record.LevelData, (LevelDataManager::LevelData{6, 7, 8, 3}));
  EXPECT_NE(record.ToJson().find(R"("LevelData":{"LastLevelIndex":6,"CurrentLevelIndex":7,"NextLevelIndex":8,)"
                                 R"("LevelLoopNumber":3})"),
            std::string::npos);
  LevelDataManager loaded;
  loaded.LoadFromSaveData(record);
  EXPECT_EQ(loaded.CurrentLevelIndex, 7);
  EXPECT_EQ(loaded.LastLevelIndex, 6);
  EXPECT_EQ(loaded.NextLevelIndex, 8);
  EXPECT_EQ(loaded.LevelLoopNumber, 3);
}

// Writes level files and a catalogue by hand into a temporary folder. Nothing is read until
// `LoadCatalogue`, so the files can be written in any order and rewritten between loads.
class HandMadeCatalogueTest : public ::testing::Test {
 protected:
  void TearDown() override { GameContent::ResetFolder(); }

  void Level(const std::string& key, int buildIndex, const std::string& next) {
    std::string text = R"({"type":"LevelData","_scene":")" + key + R"(","_buildIndex":)" + std::to_string(buildIndex);
    // An empty `next` leaves the field out altogether, which is how a level without a successor is
    // made.
    if (!next.empty()) text += R"(,"_nextLevel":"assets/levels/)" + next + ".json\"";
    _content.Write("assets/levels/" + key + ".json", text + "}");
  }
  void Catalogue(const std::vector<std::string>& keys) {
    std::string text = R"({"type":"LevelDataStorage","_levels":[)";
    // The comma goes before each entry but the first. Keys are not checked against the files, so a
    // test can list a level that does not exist.
    for (std::size_t i = 0; i < keys.size(); ++i) text += (i ? ",\"" : "\"") + std::string("assets/levels/") + keys[i] + ".json\"";
    _content.Write("assets/levels/catalogue.json", text + "]}");
  }
  // The catalogue as the files are now (a fresh database, as at process start).
  std::shared_ptr<const LevelDataStorage> LoadCatalogue() {
    GameContent::SetFolder(_content.Path());
    return GameContent::Load<LevelDataStorage>(CataloguePath);
  }

  engine::testing::TempFolder _content;
};

TEST_F(HandMadeCatalogueTest, SameBuildIndexTwiceFindsTheFirstInListOrder) {
  Level("a", 3, "b");
  // The two levels link to each other, so the shared index is the only unusual thing about this
  // catalogue, and loading accepts it.
  Level("b", 3, "a");
  Catalogue({"a", "b"});
  const auto catalogue = LoadCatalogue();
  ASSERT_TRUE(catalogue);
  EXPECT_EQ(catalogue->GetLevelByIndex(3)->Scene(), "a");
}

TEST_F(HandMadeCatalogueTest, ChainWithALooseEndIsRefusedNamingTheFile) {
  const struct {
    const char* name;
    std::string brokenNext;
    const char* message;
  } cases[] = {
      {"no next level", "", "every level needs a next level"},
      {"next level outside the catalogue", "elsewhere", "is not listed in the catalogue"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Level("a", 2, "b");
    // Only b changes between the cases. Its file is overwritten and the catalogue loaded again, so
    // the message has to name b.json.
    Level("b", 3, c.brokenNext);
    Catalogue({"a", "b"});
    engine::LogCapture log;
    EXPECT_EQ(LoadCatalogue(), nullptr);
    EXPECT_TRUE(log.Contains("b.json: _nextLevel: ")) << (log.Lines().empty() ? "" : log.Lines()[0].message);
    EXPECT_TRUE(log.Contains(c.message));
  }
}

TEST_F(HandMadeCatalogueTest, BadFieldsAreReportedWithFileAndField) {
  // Three faults in one file, and a missing file in the list as well: all four must be reported in
  // one load, not just the first. The level links to itself, so its link adds no further message.
  _content.Write("assets/levels/a.json", R"({"type":"LevelData","_scene":"a","_buildIndex":"two","_location":"Moon",)"
                                         R"("_colour":1,"_nextLevel":"assets/levels/a.json"})");
  Catalogue({"a", "missing"});
  engine::LogCapture log;
  EXPECT_EQ(LoadCatalogue(), nullptr);
  EXPECT_TRUE(log.Contains("a.json: LevelData._buildIndex: expected a whole number"));
  EXPECT_TRUE(log.Contains(R"(a.json: LevelData._location: unknown member "Moon")"));
  EXPECT_TRUE(log.Contains("a.json: LevelData._colour: unknown field"));
  EXPECT_TRUE(log.Contains(R"(missing file "assets/levels/missing.json")")) << "the missing level file is named";
}

TEST_F(HandMadeCatalogueTest, VictoryOnALevelWithoutTwoLinksAheadChangesNothing) {
  // Built by hand as the loader would never allow it: a's next is b, b's next is absent.
  Level("a", 2, "b");
  Level("b", 3, "a");
  Catalogue({"a", "b"});
  const auto catalogue = LoadCatalogue();
  ASSERT_TRUE(catalogue);
  LevelDataManager progress;
  const LevelData lone;  // no next level at all
  engine::LogCapture log;
  EXPECT_FALSE(progress.AdvanceOnVictory(lone));
  EXPECT_TRUE(log.Contains("has no next level"));
  EXPECT_EQ(progress.CurrentLevelIndex, 0);
  EXPECT_EQ(progress.LevelLoopNumber, 1);
  // A two-level loop wraps on every second victory.
  EXPECT_TRUE(progress.AdvanceOnVictory(*catalogue->GetLevelByIndex(2)));
  EXPECT_TRUE(progress.AdvanceOnVictory(*catalogue->GetLevelByIndex(3)));
  EXPECT_EQ(progress.LevelLoopNumber, 2);
}

}  // namespace
