#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/CampaignRun.h"
#include "app/common/ScriptedPlayer.h"
#include "app/common/WorldBootstrap.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveData.h"
#include "tests/support/TempFolder.h"

namespace {

// A copy of the shipped content that a case may edit (the edits add up from case to case), and a
// data folder that starts empty.
class CampaignRunTest : public ::testing::Test {
 protected:
  CampaignRunTest() {
    GameManager::Reset();
    std::filesystem::copy(DUSTLINE_CONTENT_ROOT, content.Path(), std::filesystem::copy_options::recursive);
  }
  ~CampaignRunTest() override { GameManager::Reset(); }

  // Replaces the first `from` in the content file with `to`.
  void Edit(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = content.Read(path);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << path << " has no " << from;
    content.Write(path, text.replace(at, from.size(), to));
  }
  void SaveProgress(int currentLevelIndex) {
    SaveData save;
    save.LevelData.CurrentLevelIndex = currentLevelIndex;
    data.Write("SaveData.dat", save.ToJson());
  }
  app::CampaignReport Play(int levels, float longestRun = app::CampaignRun::LongestRunSeconds) {
    app::WorldBootstrap bootstrap(app::WorldBootstrap::Options{content.Path(), data.Path(), 1});
    EXPECT_TRUE(bootstrap.IsReady());
    app::ScriptedPlayer player;
    return app::CampaignRun::Play(bootstrap, levels, player, longestRun);
  }

  engine::testing::TempFolder content;
  engine::testing::TempFolder data;
};

// The crossbow is made cheap enough for the first desert level's loot, so the shop visit after it
// buys one.
TEST_F(CampaignRunTest, AFreshPlayerWinsTheTutorialAndTheDesertLevelsBuysAWeaponBetweenThemAndTheProgressIsSaved) {
  Edit("assets/weapons/crossbow.json", "\"_price\": 400", "\"_price\": 50");
  const app::CampaignReport report = Play(4);
  ASSERT_TRUE(report.Succeeded()) << report.error;
  std::vector<std::string> scenes;
  for (const app::CampaignRunRecord& run : report.runs) {
    scenes.push_back(run.scene);
    EXPECT_EQ(run.result, "victory") << run.scene;
    EXPECT_GT(run.kills, 0) << run.scene;  // the tutorial's three roaches too
    EXPECT_GE(run.stars, 1) << run.scene;
    // What a soak watches for growth, taken as each level is left.
    EXPECT_GT(run.resources.objects, 0) << run.scene;
    EXPECT_GT(run.resources.residentKb, 0) << run.scene;
    EXPECT_GT(run.resources.openFiles, 2) << run.scene;
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"tutorial", "desert_1", "desert_2", "desert_3"}));
  ASSERT_EQ(report.runs.size(), 4u);
  EXPECT_EQ(report.runs[1].weapon, "Rifle");
  EXPECT_EQ(report.runs[2].weapon, "Crossbow") << "bought and equipped in the shop after desert_1";
  EXPECT_EQ(report.weaponsOwned, (std::vector<std::string>{"Rifle", "Crossbow"}));
  EXPECT_EQ(report.currentLevelIndex, 5) << "forest_1 comes next";
  EXPECT_EQ(report.levelLoopNumber, 1);

  GameManager::Reset();
  GameManager::Initialize();  // what the save file holds
  EXPECT_EQ(GameManager::LevelDataManager()->CurrentLevelIndex, 5);
  EXPECT_TRUE(GameManager::Inventory()->GetWeaponData(UsableWeapon::Crossbow).Bought);
}

// The last city level's next is the first desert level: winning it starts the second loop, and
// its end is reported with the loop it closed.
TEST_F(CampaignRunTest, WinningTheLastCityLevelStartsTheNextLoopInTheDesert) {
  SaveData save;
  save.LevelData = {9, 10, 2, 1};
  data.Write("SaveData.dat", save.ToJson());
  const app::CampaignReport report = Play(2);
  ASSERT_TRUE(report.Succeeded()) << report.error;
  ASSERT_EQ(report.runs.size(), 2u);
  EXPECT_EQ(report.runs[0].scene, "city_3");
  EXPECT_EQ(report.runs[1].scene, "desert_1");
  EXPECT_EQ(report.levelLoopNumber, 2);
  EXPECT_EQ(report.currentLevelIndex, 3);
  std::vector<std::string> finished;
  std::istringstream lines(data.Read("analytics.jsonl"));
  for (std::string line; std::getline(lines, line);) {
    if (line.find("\"Level_Finished\"") != std::string::npos) finished.push_back(line);
  }
  ASSERT_EQ(finished.size(), 2u);
  EXPECT_NE(finished[0].find("\"level_number\":9"), std::string::npos) << finished[0];
  EXPECT_NE(finished[0].find("\"level_loop\":1"), std::string::npos) << finished[0];
  EXPECT_EQ(finished[1].find("level_loop"), std::string::npos) << "only the last level reports its loop";
}

// Each level starts its random sequence from the seed and where it stands in the campaign, so
// what was played before it in the same process changes nothing: stopping after the tutorial and
// going on from the save in a new world plays desert_1 exactly as a campaign that never stopped.
TEST_F(CampaignRunTest, ALevelPlaysTheSameWhetherTheCampaignWentOnOrWasContinuedFromItsSave) {
  const app::CampaignReport together = Play(2);
  ASSERT_TRUE(together.Succeeded()) << together.error;
  ASSERT_EQ(together.runs.size(), 2u);

  std::filesystem::remove_all(data.Path());
  std::filesystem::create_directories(data.Path());
  GameManager::Reset();
  ASSERT_TRUE(Play(1).Succeeded());
  GameManager::Reset();
  const app::CampaignReport continued = Play(1);
  ASSERT_TRUE(continued.Succeeded()) << continued.error;
  ASSERT_EQ(continued.runs.size(), 1u);

  const app::CampaignRunRecord& one = together.runs[1];
  const app::CampaignRunRecord& other = continued.runs[0];
  EXPECT_EQ(other.scene, "desert_1");
  EXPECT_EQ(one.scene, other.scene);
  EXPECT_EQ(one.result, other.result);
  EXPECT_EQ(one.gameTime, other.gameTime);
  EXPECT_EQ(one.kills, other.kills);
  EXPECT_EQ(one.loot, other.loot);
}

TEST_F(CampaignRunTest, ACampaignThatCannotGoOnEndsWithAnErrorThatNamesWhere) {
  const struct {
    const char* why;
    int currentLevelIndex;
    const char* removedFile;
    const char* editedFile;  // with its first `from` replaced by `to`
    const char* from;
    const char* to;
    const char* named;
    float longestRun = app::CampaignRun::LongestRunSeconds;
  } cases[] = {
      {"the next level's scene is not authored", 3, "scenes/desert_2.json", nullptr, "", "", "\"desert_2\""},
      {"a mother nobody can kill, so the fight goes on for ever", 2, nullptr, "templates/enemies/mom.json",
       "\"_maxHealth\": 300", "\"_maxHealth\": 1000000000", "desert_1 was neither won nor lost in 30 s of game time",
       30.0f},
      {"the start control has no target, so the run never starts", 2, nullptr, "templates/ui/level_panels.json",
       "\"_castTarget\": \"start_hold_area\"", "\"_timeToStart\": 0.5",
       "stalled: nothing moved on for 60 s on the screen \"desert_1\" (Start Panel)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    GameManager::Reset();
    if (c.removedFile) std::filesystem::remove(content.Path() / c.removedFile);
    if (c.editedFile) Edit(c.editedFile, c.from, c.to);
    SaveProgress(c.currentLevelIndex);
    const app::CampaignReport report = Play(1, c.longestRun);
    EXPECT_FALSE(report.Succeeded());
    EXPECT_NE(report.error.find(c.named), std::string::npos) << report.error;
    EXPECT_TRUE(report.runs.empty());
  }
}

}  // namespace
