#include "app/common/LevelRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/IdlePlayer.h"
#include "app/common/ScriptedPlayer.h"
#include "app/common/WorldBootstrap.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/items/Inventory.h"
#include "game/actors/EntityStats.h"
#include "game/enemies/GettingUpEnemyBehaviour.h"
#include "game/player/PlayerBehaviour.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::testing::TempFolder;

// A player who has finished the tutorial and stands before desert_1 with 40 silver.
constexpr const char* SaveBeforeDesert1 =
    R"({"UserData":{"Name":"Player#1","UseViewAssitance":true,"UseDamageNumbers":true,"UseMusic":true,)"
    R"("UseSoundFX":true},"LevelData":{"LastLevelIndex":1,"CurrentLevelIndex":2,"NextLevelIndex":3,)"
    R"("LevelLoopNumber":1},"EquipedWeapon":0,"Weapons":[{"Name":0,"UpgradeLevel":0,"Bought":true}],)"
    R"("Items":[{"Name":0,"Count":40}]})";

// Picks up 25 silver in the first frame, as a chest on the way would, then plays as `player`.
class LootingPlayer final : public app::PlayerDriver {
 public:
  explicit LootingPlayer(app::PlayerDriver& player) : _player(player) {}
  void BeforeFrame(engine::World& world, float deltaTime) override {
    if (!_looted) GameManager::Inventory()->AddItemTemp(ItemName::Silver, 25);
    _looted = true;
    _player.BeforeFrame(world, deltaTime);
  }
  bool SteersPointer() const override { return _player.SteersPointer(); }

 private:
  app::PlayerDriver& _player;
  bool _looted = false;
};

class LevelRunTest : public ::testing::Test {
 protected:
  LevelRunTest() {
    GameManager::Reset();
    data.Write("SaveData.dat", SaveBeforeDesert1);
  }
  ~LevelRunTest() override { GameManager::Reset(); }

  app::LevelRunReport Run(const std::string& scene, app::PlayerDriver& player, std::uint64_t seed = 1) {
    app::WorldBootstrap bootstrap({DUSTLINE_CONTENT_ROOT, data.Path(), seed});
    EXPECT_TRUE(bootstrap.IsReady());
    const engine::SceneBuildEntry* entry = bootstrap.FindScene(scene);
    EXPECT_NE(entry, nullptr);
    if (!entry) return {};
    LootingPlayer looting(player);
    app::LevelRunReport report = app::LevelRun::Play(bootstrap, *entry, app::LevelRun::DefaultMaxGameTime, looting);
    openSceneAtEnd = std::string(bootstrap.Scenes().ActiveSceneName());
    return report;
  }

  nlohmann::json Save() const { return nlohmann::json::parse(data.Read("SaveData.dat")); }

  std::string openSceneAtEnd;  // the build list's name of the scene open when the last run ended

  // In the order the file has them.
  std::vector<nlohmann::ordered_json> Analytics(const std::string& event) const {
    std::vector<nlohmann::ordered_json> found;
    std::istringstream lines(data.Read("analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
      nlohmann::ordered_json json = nlohmann::ordered_json::parse(line);
      if (json["event"] == event) found.push_back(json["params"]);
    }
    return found;
  }

  TempFolder data;
};

TEST_F(LevelRunTest, TheScriptedPlayerWinsEachLevelWithItsAlliesAndTheVictoryIsSaved) {
  struct Case {
    const char* scene;
    int progressAfter;      // the next level's build index
    const char* started;    // the parameters of "Level_Started"
    std::vector<std::string> allies;  // their kinds
  };
  const Case levels[] = {
      {"desert_1", 3, R"({"level_number":1,"level_name":"Desert 1","level_type":"DestroyMomTask"})", {}},
      {"desert_2", 4, R"({"level_number":2,"level_name":"Desert 2","level_type":"GetToChopperTask"})", {}},
      {"desert_3", 5, R"({"level_number":3,"level_name":"Desert 3","level_type":"DestroyMomTask"})",
       {"melee", "ranger"}},
      {"forest_1", 6, R"({"level_number":4,"level_name":"Forest 1","level_type":"GetToChopperTask"})",
       {"melee", "ranger"}},
  };
  for (const Case& level : levels) {
    SCOPED_TRACE(level.scene);
    GameManager::Reset();
    data.Write("SaveData.dat", SaveBeforeDesert1);
    data.Write("analytics.jsonl", "");
    app::ScriptedPlayer player;
    const app::LevelRunReport report = Run(level.scene, player);

    EXPECT_EQ(report.result, "victory") << report.Summary();
    EXPECT_GT(report.kills, 0);
    EXPECT_GT(report.playerHealth, 0.0f);
    EXPECT_FLOAT_EQ(report.goalProgress, 1.0f);
    EXPECT_EQ(report.progress, level.progressAfter);
    // The 25 picked up at the start come first; the chests broken on the way add to them.
    ASSERT_FALSE(report.loot.empty());
    EXPECT_EQ(report.loot.front().first, "Silver");
    const int silver = report.loot.front().second;
    int pickedUp = 0;
    for (const auto& [item, count] : report.loot) pickedUp += count;
    EXPECT_GT(pickedUp, 25) << "loot from the chests";
    std::vector<std::string> allyKinds;
    int allyKills = 0;
    for (const app::AllyRunReport& ally : report.allies) {
      allyKinds.push_back(ally.kind);
      allyKills += ally.kills;
      EXPECT_TRUE(ally.alive) << ally.kind;
    }
    EXPECT_EQ(allyKinds, level.allies);
    if (!level.allies.empty()) {
      EXPECT_GT(allyKills, 0) << "the allies fought";
    }
    EXPECT_LE(allyKills, report.kills);
    const nlohmann::json json = nlohmann::json::parse(report.ToJson());
    ASSERT_EQ(json["allies"].size(), level.allies.size());
    for (std::size_t i = 0; i < level.allies.size(); ++i) {
      EXPECT_EQ(json["allies"][i]["kind"], level.allies[i]);
      EXPECT_EQ(json["allies"][i]["kills"], report.allies[i].kills);
    }

    const nlohmann::json save = Save();
    EXPECT_EQ(save["LevelData"]["CurrentLevelIndex"], level.progressAfter);
    ASSERT_EQ(save["Items"].size(), report.loot.size()) << "the loot joins the stock";
    EXPECT_EQ(save["Items"][0], nlohmann::json({{"Name", 0}, {"Count", 40 + silver}}));

    const std::vector<nlohmann::ordered_json> started = Analytics("Level_Started");
    const std::vector<nlohmann::ordered_json> finished = Analytics("Level_Finished");
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(started[0].dump(), level.started);
    std::vector<std::string> keys;
    for (const auto& [key, value] : finished[0].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"level_number", "level_name", "level_type", "result", "time",
                                              "silver_count"}));
    EXPECT_EQ(finished[0]["result"], "Victory");
    EXPECT_EQ(finished[0]["silver_count"], silver);
  }
}

TEST_F(LevelRunTest, AFreshGamePlaysTheTutorialToTheCarAndReportsItsEnd) {
  std::filesystem::remove(data.Path() / "SaveData.dat");
  app::ScriptedPlayer player;
  const app::LevelRunReport report = Run("tutorial", player);
  EXPECT_EQ(report.result, "victory") << report.Summary();
  EXPECT_EQ(report.kills, 3) << "the three roaches on the way";
  EXPECT_EQ(Save()["LevelData"]["CurrentLevelIndex"], 2) << "desert_1 comes next";
  const std::vector<nlohmann::ordered_json> finished = Analytics("Tutorial_Finished");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0]["level_number"], 0);
  EXPECT_EQ(finished[0]["result"], "Victory");
  EXPECT_TRUE(Analytics("Level_Finished").empty());
}

// The forest and city levels at seed 1: the careful player wins each, and the idle player is
// overrun at the start. (Whether a head crab turns an ally in forest_2 depends on the seed; the
// mutation itself has its own tests.) city_3 leads on to desert_1.
TEST_F(LevelRunTest, TheScriptedPlayerWinsEachForestAndCityLevelAndTheIdlePlayerLosesIt) {
  struct Case {
    const char* scene;
    int progressAfter;  // the next level's build index
  };
  for (const Case& level : {Case{"forest_2", 7}, Case{"forest_3", 8}, Case{"city_1", 9}, Case{"city_2", 10},
                            Case{"city_3", 2}}) {
    SCOPED_TRACE(level.scene);
    GameManager::Reset();
    data.Write("SaveData.dat", SaveBeforeDesert1);
    app::ScriptedPlayer scripted;
    const app::LevelRunReport won = Run(level.scene, scripted);
    EXPECT_EQ(won.result, "victory") << won.Summary();
    EXPECT_EQ(won.progress, level.progressAfter);

    GameManager::Reset();
    data.Write("SaveData.dat", SaveBeforeDesert1);
    app::IdlePlayer idle;
    const app::LevelRunReport lost = Run(level.scene, idle);
    EXPECT_EQ(lost.result, "defeat") << lost.Summary();
    EXPECT_EQ(Save()["LevelData"]["CurrentLevelIndex"], 2) << "no progress";
  }
}

TEST_F(LevelRunTest, TheScriptedPlayerBreaksEveryChestOfDesert1AndTheSaveHoldsTheirLoot) {
  app::ScriptedPlayer player;
  const app::LevelRunReport report = Run("desert_1", player);
  ASSERT_EQ(report.result, "victory") << report.Summary();
  // The level's four chests share 60 silver and 3 iron; 25 silver were picked up at the start.
  EXPECT_EQ(report.loot, (std::vector<std::pair<std::string, int>>{{"Silver", 85}, {"Iron", 3}}));
  const nlohmann::json json = nlohmann::json::parse(report.ToJson());
  EXPECT_EQ(json["loot"], nlohmann::json::parse(R"({"Silver":85,"Iron":3})"));
  EXPECT_EQ(Save()["Items"], nlohmann::json::parse(R"([{"Name":0,"Count":125},{"Name":2,"Count":3}])"));
}

// Each kind of loot lies in chests of its own, so the whole silver of a level reaches only a
// player who breaks every chest on the way, as a careful player does.
TEST_F(LevelRunTest, TheScriptedPlayerBreaksTheChestsOnItsWayAndTakesTheWholeSilverOfTheLevel) {
  struct Case {
    const char* scene;
    int silver;  // the level's, besides the 25 picked up at the start
  };
  for (const Case& level : {Case{"desert_3", 65}, Case{"forest_1", 100}, Case{"forest_3", 100}}) {
    SCOPED_TRACE(level.scene);
    GameManager::Reset();
    data.Write("SaveData.dat", SaveBeforeDesert1);
    app::ScriptedPlayer player;
    const app::LevelRunReport report = Run(level.scene, player);
    ASSERT_EQ(report.result, "victory") << report.Summary();
    ASSERT_FALSE(report.loot.empty());
    EXPECT_EQ(report.loot.front(), (std::pair<std::string, int>{"Silver", 25 + level.silver}));
  }
}

TEST_F(LevelRunTest, TheIdlePlayerDiesLetsTheRevivalOfferRunOutAndLosesEverything) {
  // desert_3's and forest_1's allies fight beside the player but cannot hold the start waves off
  // alone.
  for (const char* scene : {"desert_1", "desert_3", "forest_1"}) {
    SCOPED_TRACE(scene);
    GameManager::Reset();
    data.Write("SaveData.dat", SaveBeforeDesert1);
    data.Write("analytics.jsonl", "");
    engine::LogCapture log;
    app::IdlePlayer player;
    const app::LevelRunReport report = Run(scene, player);

    EXPECT_EQ(report.result, "defeat") << report.Summary();
    EXPECT_LE(report.playerHealth, 0.0f);
    // The game stands frozen while the offer counts its 10 s of real time.
    EXPECT_NEAR(report.realTime - report.gameTime, 10.0f, 0.1f);
    EXPECT_EQ(openSceneAtEnd, "Menu") << "the menu opens after the defeat";
    EXPECT_TRUE(report.loot.empty());

    const nlohmann::json save = Save();
    EXPECT_EQ(save["LevelData"]["CurrentLevelIndex"], 2) << "no progress";
    EXPECT_EQ(save["Items"], nlohmann::json::parse(R"([{"Name":0,"Count":40}])")) << "the picked-up loot is lost";
    const std::vector<nlohmann::ordered_json> finished = Analytics("Level_Finished");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0]["result"], "Defeat");
    EXPECT_FALSE(finished[0].contains("silver_count"));
  }
}

// Stands still as the idle player does and watches the revival ad, noting where the character
// fell and where it got up.
class RevivedPlayer final : public app::PlayerDriver {
 public:
  void BeforeFrame(engine::World& world, float deltaTime) override {
    if (const PlayerBehaviour* player = PlayerBehaviour::Instance(); player && player->Stats()) {
      const bool dead = player->Stats()->IsDead();
      if (dead && !fellAt) fellAt = player->transform().Position();
      if (!dead && fellAt && !gotUpAt) gotUpAt = player->transform().Position();
    }
    _player.BeforeFrame(world, deltaTime);
  }
  bool SteersPointer() const override { return false; }

  std::optional<engine::Vector3> fellAt;
  std::optional<engine::Vector3> gotUpAt;

 private:
  app::IdlePlayer _player{app::AdPolicy(app::AdPolicy::Kind::Watch)};
};

TEST_F(LevelRunTest, TheIdlePlayerDiesWatchesTheAdAndIsRevivedWhereItFell) {
  data.Write("analytics.jsonl", "");
  RevivedPlayer player;
  const app::LevelRunReport report = Run("desert_1", player);

  EXPECT_TRUE(report.revived) << report.Summary();
  EXPECT_EQ(report.adsWatched, 1);
  ASSERT_TRUE(player.fellAt && player.gotUpAt);
  EXPECT_EQ(*player.gotUpAt, *player.fellAt);
  // The 5 s ad is the only time the game stands frozen; the second death ends the run at once.
  EXPECT_NEAR(report.realTime - report.gameTime, 5.0f, 0.2f);
  EXPECT_EQ(report.result, "defeat");
  const std::vector<nlohmann::ordered_json> watched = Analytics("Rewarded_watched");
  ASSERT_EQ(watched.size(), 1u);
  EXPECT_EQ(watched[0].dump(), R"({"name":"Heal"})");
  const nlohmann::json json = nlohmann::json::parse(report.ToJson());
  EXPECT_EQ(json["ads_watched"], 1);
  EXPECT_EQ(json["revived"], true);
}

// Plays as the scripted player and counts the cannibals in the trees that fell and that got up.
class TreeWatcher final : public app::PlayerDriver {
 public:
  void BeforeFrame(engine::World& world, float deltaTime) override {
    _found.clear();
    world.FindObjectsOfType(_found);
    for (const GettingUpEnemyBehaviour* cannibal : _found) {
      if (cannibal->IsTriggered()) fell.insert(cannibal);
      if (cannibal->IsStandUp()) stoodUp.insert(cannibal);
    }
    _player.BeforeFrame(world, deltaTime);
  }
  bool SteersPointer() const override { return true; }

  std::set<const GettingUpEnemyBehaviour*> fell;
  std::set<const GettingUpEnemyBehaviour*> stoodUp;

 private:
  app::ScriptedPlayer _player;
  std::vector<GettingUpEnemyBehaviour*> _found;
};

TEST_F(LevelRunTest, InTheForestTheCannibalsInTheTreesDropAsThePlayerPassesAndGetUp) {
  TreeWatcher player;
  const app::LevelRunReport report = Run("forest_1", player);
  ASSERT_EQ(report.result, "victory") << report.Summary();
  EXPECT_EQ(player.fell.size(), 5u);
  EXPECT_GE(player.stoodUp.size(), 4u);  // one may be shot before it is up
}

TEST_F(LevelRunTest, TheSameSeedReplaysTheSameRun) {
  std::vector<std::string> reports;
  for (int run = 0; run < 2; ++run) {
    GameManager::Reset();
    data.Write("SaveData.dat", SaveBeforeDesert1);
    app::ScriptedPlayer player;
    reports.push_back(Run("desert_2", player, 5).ToJson());
  }
  EXPECT_EQ(reports[0], reports[1]);
  EXPECT_NE(reports[0].find(R"("seed":5)"), std::string::npos);
}

}  // namespace
