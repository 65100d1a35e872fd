/*
 * Drives the handler through its Send and Social calls and checks the JSON lines they leave in
 * analytics.jsonl, one object per line. The fixture sets the data folder first, then adds the
 * sinks, then the handler, because creating the handler already writes a line. Analytics and
 * social events share the file, and only the social ones carry a "sink" key. Some tests look at
 * the log, the time scale or the static instance instead.
 */
#include "game/monetisation/AnalyticsEventsHandler.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/services/AnalyticsServices.h"
#include "engine/services/FileAnalyticsSink.h"
#include "engine/services/FileSocialSink.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using Json = nlohmann::ordered_json;

// A handler in a world whose sinks write to a fresh data folder; each test reads the lines back.
class AnalyticsEventsHandlerTest : public ::testing::Test {
 protected:
  AnalyticsEventsHandlerTest() {
    engine::DataFolder::SetPath(_folder.Path());
    auto social = std::make_unique<engine::FileSocialSink>();
    // Taken before the move, which leaves social empty. The world's services own the sink from
    // then on, so this pointer is good only while they live.
    _social = social.get();
    _world->AddSystem<engine::AnalyticsServices>(std::make_unique<engine::FileAnalyticsSink>(), std::move(social));
    _handler = &_world.Create("Analytics").AddComponent<AnalyticsEventsHandler>();
  }
  ~AnalyticsEventsHandlerTest() override { engine::DataFolder::ResetPath(); }

  std::vector<Json> Lines() const {
    std::vector<Json> lines;
    std::istringstream in(_folder.Read("analytics.jsonl"));
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
  }
  // The last analytics line (not a social one).
  Json Last() const {
    const std::vector<Json> lines = Lines();
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
      if (!line->contains("sink")) return *line;
    }
    return {};
  }
  // ordered_json keeps the keys in the order they stand in the file; the plain json type would
  // sort them and hide a change of order.
  static std::vector<std::string> Keys(const Json& line) {
    std::vector<std::string> keys;
    for (const auto& entry : line["params"].items()) keys.push_back(entry.key());
    return keys;
  }

  engine::testing::TempFolder _folder;
  engine::testing::TestWorld _world;
  engine::FileSocialSink* _social = nullptr;
  AnalyticsEventsHandler* _handler = nullptr;
};

TEST_F(AnalyticsEventsHandlerTest, LevelEndCarriesLoopOnlyOnTheLastLevelAndSilverOnlyOnVictory) {
  // Every row is sent with loop 2 and silver 150, so an absent key means the handler left it out,
  // not that there was nothing to send. The two conditions are independent, hence the four
  // combinations.
  const struct {
    int levelNumber;
    bool victory;
    std::vector<std::string> keys;
  } cases[] = {
      {9, false, {"level_number", "level_name", "level_type", "level_loop", "result", "time"}},
      {9, true, {"level_number", "level_name", "level_type", "level_loop", "result", "time", "silver_count"}},
      {4, true, {"level_number", "level_name", "level_type", "result", "time", "silver_count"}},
      {4, false, {"level_number", "level_name", "level_type", "result", "time"}},
  };
  for (const auto& c : cases) {
    _handler->SendEnd(c.levelNumber, "City 3", "DestroyMomTask", 2, c.victory, 143, 150);
    const Json line = Last();
    EXPECT_EQ(line["event"], "Level_Finished");
    EXPECT_EQ(Keys(line), c.keys) << c.levelNumber << " " << c.victory;
    EXPECT_EQ(line["params"]["result"], c.victory ? "Victory" : "Defeat");
    EXPECT_EQ(line["params"]["time"], 143);
    EXPECT_EQ(line["params"]["level_type"], "DestroyMomTask");
    // Looking up a missing key in a const Json is undefined, so the optional values are read only
    // in the rows that expect them.
    if (c.levelNumber == 9) {
      EXPECT_EQ(line["params"]["level_loop"], 2);
    }
    if (c.victory) {
      EXPECT_EQ(line["params"]["silver_count"], 150);
    }
  }
}

TEST_F(AnalyticsEventsHandlerTest, EveryEventHasItsNameAndParametersInOrder) {
  _handler->SendStart(3, "Desert 3", "DestroyMomTask");
  _handler->SendTutorialEnd("Tutorial", "TutorialTask", 1, true, 61);
  _handler->SendWeaponUpgraded("Railgun", "4");
  _handler->SendRewardedWatched("Double_Loot");
  _handler->SendShopVisited("Visited");
  _handler->SendInventoryVisited("Visited");
  _handler->SendWeaponBought("Tesla");

  std::vector<Json> lines = Lines();
  ASSERT_EQ(lines.front()["event"], "ActivateApp") << "the social sink is started at creation";
  lines.erase(lines.begin());
  // The dumped text is compared exactly, so spelling, key order and value types all count: the
  // weapon level "4" is a string, level_number a number. The tutorial line carries level_number 0,
  // and the 1 passed to SendTutorialEnd does not appear in it.
  const std::vector<std::string> expected = {
      R"({"event":"Level_Started","params":{"level_number":3,"level_name":"Desert 3","level_type":"DestroyMomTask"}})",
      R"({"event":"Tutorial_Finished","params":{"level_number":0,"level_name":"Tutorial","level_type":"TutorialTask","result":"Victory","time":61}})",
      R"({"event":"Weapong_Upgraded","params":{"name":"Railgun","level":"4"}})",
      R"({"event":"Rewarded_watched","params":{"name":"Double_Loot"}})",
      R"({"event":"Shop_Visited","params":{"state":"Visited"}})",
      R"({"event":"Inventory_Visited","params":{"state":"Visited"}})",
      R"({"event":"Weapon_Bought","params":{"name":"Tesla"}})",
  };
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i].dump(), expected[i]);
}

TEST_F(AnalyticsEventsHandlerTest, SocialEventsGoToTheSameFileMarkedAsSocial) {
  _handler->SocialLevelStart(3);
  _handler->SocialDead(2);
  _handler->SocialEndLevel(5);
  const std::vector<Json> lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].dump(), R"({"event":"ActivateApp","params":{},"sink":"social"})");
  EXPECT_EQ(lines[1].dump(), R"({"event":"Level Started","params":{"Start":"3"},"sink":"social"})");
  EXPECT_EQ(lines[2].dump(), R"({"event":"Lose Level","params":{"Lose":"2"},"sink":"social"})");
  EXPECT_EQ(lines[3].dump(), R"({"event":"Level Complite","params":{"EndLvl":"5"},"sink":"social"})");
}

TEST_F(AnalyticsEventsHandlerTest, DebugEchoesEachParameterToTheLog) {
  _handler->DebugEnabled = true;
  // The capture starts after the fixture has built the handler, so the three lines counted below
  // come from SendStart alone.
  engine::LogCapture log;
  _handler->SendStart(0, "Tutorial", "TutorialTask");
  ASSERT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(log.Lines()[0].message, "level_number : 0");
  EXPECT_EQ(log.Lines()[1].message, "level_name : Tutorial");
  EXPECT_EQ(log.Lines()[2].message, "level_type : TutorialTask");
}

TEST_F(AnalyticsEventsHandlerTest, HidingTheGameStopsTimeAndInstanceFollowsTheComponent) {
  EXPECT_EQ(AnalyticsEventsHandler::Instance, _handler);
  _social->SetGameShown(false);
  EXPECT_EQ(_world->Time().TimeScale(), 0.0f);
  _social->SetGameShown(true);
  EXPECT_EQ(_world->Time().TimeScale(), 1.0f);

  // The step lets the destruction take effect, and _handler dangles after it. The time scale is
  // back at 1 by now, so a handler still listening to the sink would show up as 0.
  _world->Destroy(_handler->gameObject());
  _world.Step();
  EXPECT_EQ(AnalyticsEventsHandler::Instance, nullptr);
  _social->SetGameShown(false);  // the destroyed handler is not reached
  EXPECT_EQ(_world->Time().TimeScale(), 1.0f);
}

TEST_F(AnalyticsEventsHandlerTest, AnUnwritableFileIsLoggedAndTheGameGoesOn) {
  // The line written at creation has already made analytics.jsonl a regular file, so no folder can
  // exist beneath it and the write must fail. The new path applies to a sink that was created
  // earlier.
  engine::DataFolder::SetPath(_folder.Path() / "analytics.jsonl" / "below-a-file");
  engine::LogCapture log;
  _handler->SendShopVisited("Visited");
  EXPECT_TRUE(log.Contains("Analytics event Shop_Visited not recorded"));
}

}  // namespace
