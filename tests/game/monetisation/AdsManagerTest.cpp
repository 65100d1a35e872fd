/*
 * Checks how AdsManager loads and shows rewarded ads, against a ScriptedAdNetwork whose answers
 * the tests set. AdsManager is used through static calls and keeps state beyond a scene, so it is
 * reset before and after a test. A request goes from ShowRewarded to the network, and the outcome
 * comes back as events that reach the requester's callback, the analytics sink and the game's time
 * scale. Loading runs as a routine over several frames and is followed through the lines it logs
 * and the network's load count.
 */
#include "game/monetisation/AdsManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/AnalyticsServices.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/FileSocialSink.h"
#include "engine/services/ads/AdServices.h"
#include "game/flow/LevelManager.h"
#include "tests/game/GameStateTest.h"
#include "tests/game/LevelScene.h"
#include "tests/game/ScriptedAdNetwork.h"

namespace {

class PlacementSink final : public engine::AnalyticsSink {
 public:
  explicit PlacementSink(std::vector<std::string>& placements) : _placements(placements) {}
  void ReportEvent(std::string_view name, const engine::AnalyticsParameters& parameters) override {
    // std::get throws if the event's first parameter does not hold a string, so a change in the
    // event's shape cannot pass unnoticed.
    if (name == "Rewarded_watched") _placements.push_back(std::get<std::string>(parameters.at(0).Value));
  }

 private:
  std::vector<std::string>& _placements;
};

// A scene with the ads manager over a scripted network, the analytics handler (recording the
// placements of "Rewarded_watched") and whatever else the test adds. Its first frame has run.
class AdScene {
 public:
  explicit AdScene(const std::string& moreObjects = "") {
    auto scripted = std::make_unique<ScriptedAdNetwork>();
    // The pointer is taken before ownership moves into AdServices, and is good for as long as the
    // world keeps that system.
    network = scripted.get();
    level.world().AddSystem<engine::AdServices>(std::move(scripted));
    level.world().AddSystem<engine::AnalyticsServices>(std::make_unique<PlacementSink>(placements),
                                                       std::make_unique<engine::FileSocialSink>());
    level.content.Write("assets/ads/test.json", AdSettingsAsset());
    level.Build(AdsObject() + R"(, { "name": "Analytics", "components": [ { "type": "AnalyticsEventsHandler" } ] })" +
                moreObjects);
    level.Step();
  }

  float TimeScale() { return level.world().Time().TimeScale(); }
  float Now() { return level.world().Time().Time(); }

  leveltest::LevelScene level;
  ScriptedAdNetwork* network = nullptr;
  std::vector<std::string> placements;
};

class AdsManagerTest : public GameStateTest {
 protected:
  AdsManagerTest() { AdsManager::Reset(); }
  ~AdsManagerTest() override { AdsManager::Reset(); }

  // What the log said about loading, in order.
  static std::vector<std::string> LoadingLines(const engine::LogCapture& log) {
    std::vector<std::string> lines;
    for (const engine::LogLine& line : log.Lines()) {
      // The prefix matches both the numbered "Ad Loading" lines and the closing "Ad Loaded".
      if (line.message.starts_with("Ad Load")) lines.push_back(line.message);
    }
    return lines;
  }
};

TEST_F(AdsManagerTest, ALoadingRoutineAsksFiveTimesThenGivesUpAndAKnownRoutineIsNotStartedTwice) {
  engine::LogCapture log;
  AdScene scene;
  scene.level.StepSeconds(10.0f);
  // The network has no ad ready, so the five requests bring nothing. "Ad Loaded" therefore marks
  // the end of the routine, not a loaded ad.
  EXPECT_EQ(LoadingLines(log), (std::vector<std::string>{"Ad Loading : 1", "Ad Loading : 2", "Ad Loading : 3",
                                                         "Ad Loading : 4", "Ad Loading : 5", "Ad Loaded"}));
  EXPECT_EQ(scene.network->loads, 5);

  log.Clear();
  // The first call starts a routine that asks at once, which is the sixth load; the second call
  // finds that routine running.
  AdsManager::LoadRewarded();
  AdsManager::LoadRewarded();
  EXPECT_TRUE(log.Contains("Started reward loading. Another loading exist : False"));
  EXPECT_TRUE(log.Contains("Started reward loading. Another loading exist : True"));
  EXPECT_EQ(scene.network->loads, 6) << "the second call only logged";

  // An ad becomes ready between two requests. The routine notices at its next interval and ends
  // without asking again, so loads stays at 6.
  scene.network->ready = true;
  scene.level.StepSeconds(AdsManager::LoadRequestInterval + 0.1f);
  EXPECT_EQ(LoadingLines(log).back(), "Ad Loaded");
  EXPECT_EQ(scene.network->loads, 6);
  EXPECT_TRUE(AdsManager::IsReadyReward());

  // With an ad ready a routine ends as it starts, and is not taken for a running one.
  log.Clear();
  AdsManager::LoadRewarded();
  AdsManager::LoadRewarded();
  EXPECT_EQ(log.Count("Another loading exist : False"), 2);
}

TEST_F(AdsManagerTest, TheNextScenesManagerLoadsAlthoughTheLastOneWasLoadingWhenItsSceneClosed) {
  auto scene = std::make_unique<AdScene>();
  AdsManager::LoadRewarded();  // a known routine, which ends with its scene
  // Only the scene's objects go. The world and its network live on, so the load count continues
  // from its old value.
  scene->level.world().DestroySceneObjects();
  scene->level.Build(AdsObject());
  // The capture starts after the first scene has closed, so the line found must come from the new
  // manager.
  engine::LogCapture log;
  const int loadsBefore = scene->network->loads;
  scene->level.Step();
  EXPECT_TRUE(log.Contains("Ad Loading : 1"));
  EXPECT_EQ(scene->network->loads, loadsBefore + 1);
}

TEST_F(AdsManagerTest, FailedLoadsAreRetriedWithAGrowingBackOffThatASuccessfulLoadResets) {
  AdScene scene;
  scene.network->ready = true;  // each retry's routine then ends at once
  engine::LogCapture log;
  // Fails one load, then steps by quarter seconds until a retry is logged or 100 s have passed.
  // Rounding to whole seconds takes up the error of the step size.
  const auto secondsUntilRetry = [&] {
    log.Clear();
    scene.network->OnRewardedLoadFailed.Invoke();
    const float failedAt = scene.Now();
    while (!log.Contains("Started reward loading") && scene.Now() - failedAt < 100.0f) scene.level.world().Step(0.25f);
    return std::round(scene.Now() - failedAt);
  };
  std::vector<float> delays;
  for (int failure = 0; failure < 7; ++failure) delays.push_back(secondsUntilRetry());
  // The wait doubles from 2 s and stops growing at 64 s, which the sixth failure reaches. Without
  // the reset below, the eighth would wait 64 s as well.
  EXPECT_EQ(delays, (std::vector<float>{2, 4, 8, 16, 32, 64, 64}));

  scene.network->OnRewardedLoaded.Invoke();
  EXPECT_EQ(secondsUntilRetry(), 2.0f);
}

TEST_F(AdsManagerTest, EachShowOutcomeTellsTheRequesterOnceOrTwiceAndOnlyAPaidAdIsReported) {
  const struct {
    const char* outcome;
    bool paid;
    bool paidAfterClose;
    // The answers in the order received. An ad paid after it was closed is heard twice, first as
    // false and then as true, so a requester must be ready for a late reward.
    std::vector<bool> heard;
  } cases[] = {
      {"paid, then closed", true, false, {true}},
      {"closed, then paid", true, true, {false, true}},
      {"closed early", false, false, {false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outcome);
    // The fixture resets only around the whole test, so each case clears the static state itself.
    AdsManager::Reset();
    // The level manager is there because game time runs again after the ad only within a level;
    // the last check expects a time scale of 1.
    AdScene scene("," + std::string(R"({ "name": "Level", "components": [ { "type": "LevelManager" } ] })"));
    scene.network->ready = true;
    std::vector<bool> heard;
    AdsManager::ShowRewarded([&](bool paid) { heard.push_back(paid); }, "Heal");
    EXPECT_EQ(scene.network->shows, 1);
    scene.network->OnRewardedDisplayed.Invoke();
    EXPECT_EQ(scene.TimeScale(), 0.0f) << "game time stops while the ad plays";
    scene.network->Play(c.paid, c.paidAfterClose);
    EXPECT_EQ(heard, c.heard);
    // A paid ad is reported once, even where the requester was told twice.
    EXPECT_EQ(scene.placements, c.paid ? std::vector<std::string>{"Heal"} : std::vector<std::string>{});
    EXPECT_EQ(scene.TimeScale(), 1.0f);
  }
}

TEST_F(AdsManagerTest, AnAdClosedEarlyLeavesItsSuccessWaitingForTheNextPaidAd) {
  AdScene scene;
  std::vector<std::string> heard;
  AdsManager::ShowRewarded([&](bool paid) { heard.push_back(paid ? "first paid" : "first closed"); }, "Heal");
  scene.network->Play(false);
  // The first request has heard false, but its success is still waiting. The second request's paid
  // ad sets off both, oldest first, and so reports both placements.
  AdsManager::ShowRewarded([&](bool paid) { heard.push_back(paid ? "second paid" : "second closed"); }, "Double_Loot");
  scene.network->Play(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"first closed", "first paid", "second paid"}));
  EXPECT_EQ(scene.placements, (std::vector<std::string>{"Heal", "Double_Loot"}));
}

TEST_F(AdsManagerTest, GameTimeResumesAfterAPaidAdOnlyInALevelThatIsNotPaused) {
  const std::string level = R"(, { "name": "Level", "components": [ { "type": "LevelManager" } ] })";
  const struct {
    const char* where;
    std::string objects;
    bool paused;
    float timeScaleAfter;
  } cases[] = {
      {"the main menu", "", false, 0.0f},
      {"a paused level", level, true, 0.0f},
      {"a running level", level, false, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    AdsManager::Reset();
    AdScene scene(c.objects);
    // Paused before the ad, the level must stay paused after it: the end of the ad may not start
    // time again.
    if (c.paused) LevelManager::Instance()->PauseGame();
    AdsManager::ShowRewarded(nullptr, "Double_Loot");
    scene.network->Play(true);
    EXPECT_EQ(scene.TimeScale(), c.timeScaleAfter);
  }
}

TEST_F(AdsManagerTest, AMalformedUnitIdLeavesAdsOffWithoutShowingTheId) {
  engine::LogCapture log;
  leveltest::LevelScene level;
  level.content.Write("assets/ads/test.json", AdSettingsAsset());
  level.Build(R"({ "name": "Ads", "components": [ { "type": "AdsManager", "_settings": "assets/ads/test.json",
    "Android_RewardedAdUnitId": "unit id with spaces" } ] })");
  level.Step();
  // Three seconds would give a loading routine time to show up in the log, had one been started.
  level.StepSeconds(3.0f);
  EXPECT_TRUE(log.Contains("Android_RewardedAdUnitId is empty or holds characters"));
  EXPECT_FALSE(log.Contains("unit id with spaces"));
  EXPECT_FALSE(log.Contains("Ad Loading"));
  EXPECT_FALSE(AdsManager::IsReadyReward());
}

}  // namespace
