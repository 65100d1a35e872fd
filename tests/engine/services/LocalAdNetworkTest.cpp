/*
 * Drives the local ad network on simulated time and checks which events it raises and in what
 * order. The fixture seeds the random generator, initialises the network and records a name for
 * each event; a test then asks for a load or a show and steps the clock, because a load is settled
 * only once its delay has passed in updates. Tests that start the network more than once replace
 * it first. The settings tests stand apart and check the key's format and what a failed asset load
 * reports.
 */
#include "engine/services/ads/LocalAdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Valid in form: the exact length, in one allowed character.
const std::string Key(AdNetworkSettings::SdkKeyLength, 'a');
constexpr const char* Unit = "unit-1";

// A local network with the given behaviour, initialised, that writes down its events in order.
class LocalAdNetworkTest : public ::testing::Test {
 protected:
  // The handlers are added after Initialize and still hear "initialized", because that event waits
  // for an update; the closing update of zero seconds delivers it without using up any delay.
  // Tests here pass a failure rate of 0 or 1, so no outcome hangs on the random draw.
  void Start(float fillDelay, float failureRate, float adLength = 5.0f) {
    Random::InitState(7);
    network.Initialize({Key, fillDelay, failureRate, adLength});
    network.OnInitialized.Add([this] { heard.push_back("initialized"); });
    network.OnRewardedLoaded.Add([this] { heard.push_back("loaded"); });
    network.OnRewardedLoadFailed.Add([this] { heard.push_back("load failed"); });
    network.OnRewardedDisplayFailed.Add([this] { heard.push_back("display failed"); });
    network.OnRewardedDisplayed.Add([this] { heard.push_back("displayed"); });
    network.OnRewardedReceived.Add([this](const std::string&, int) { heard.push_back("reward"); });
    network.OnRewardedHidden.Add([this] { heard.push_back("hidden"); });
    network.Update(0.0f);
  }
  // Real time passing in frames of 0.1 s.
  void Pass(float seconds) {
    // Adding a half rounds to the nearest frame: a product just under 19 would otherwise be cut to
    // 18. So 1.9 s is 19 frames and 1.1 s is 11.
    for (int frame = 0; frame < static_cast<int>(seconds * 10.0f + 0.5f); ++frame) network.Update(0.1f);
  }
  // Leaves one ad ready and the record empty. It needs a failure rate of 0 and a fill delay under
  // the 1 s it waits. The clear drops "initialized" and "loaded", so later checks see only what
  // showing the ad causes.
  void LoadOne() {
    network.LoadRewarded(Unit);
    Pass(1.0f);
    heard.clear();
  }

  LocalAdNetwork network;
  std::vector<std::string> heard;
};

TEST(AdNetworkSettingsTest, OnlyEightySixLettersDigitsDashesAndUnderscoresMakeAKey) {
  // 84 letters and two signs make 86 and pass; 85 and 87 miss by one on either side. The row with
  // the plus has the right length, so only that character can fail it.
  const struct {
    std::string key;
    bool valid;
  } cases[] = {
      {std::string(84, 'x') + "-_", true},
      {std::string(85, 'x'), false},
      {std::string(87, 'x'), false},
      {std::string(85, 'x') + "+", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(AdNetworkSettings::IsValidSdkKey(c.key), c.valid) << c.key;
}

TEST(AdNetworkSettingsTest, ASettingsAssetWithABadKeyFailsToLoadNamingTheFieldButNotTheKey) {
  testing::TempFolder folder;
  // One character short, while the failure rate is wrong as well: a single load must report both
  // fields. A run of 85 equal letters will not turn up in the report by chance, so finding it
  // would mean that the key was printed.
  const std::string badKey(85, 'Q');
  folder.Write("ads.json", R"({ "type": "AdNetworkSettings", "sdkKey": ")" + badKey + R"(", "failureRate": 2 })");
  TypeRegistry registry;
  RegisterEngineTypes(registry);
  AssetDatabase assets(registry, folder.Path());
  ContentErrors errors;
  EXPECT_EQ(assets.Load<AdNetworkSettings>("ads.json", errors), nullptr);
  const std::string report = errors.ToString();
  EXPECT_NE(report.find("AdNetworkSettings.sdkKey"), std::string::npos) << report;
  EXPECT_NE(report.find("AdNetworkSettings.failureRate"), std::string::npos) << report;
  EXPECT_EQ(report.find(badKey), std::string::npos) << "the key is never shown";
}

TEST_F(LocalAdNetworkTest, ABadKeyLeavesTheNetworkUninitialisedAndLoadsNothing) {
  LogCapture log;
  const std::string badKey = "short-key";
  network.Initialize({badKey, 0.5f, 0.0f, 5.0f});
  network.Update(0.1f);
  network.LoadRewarded(Unit);
  // Twice the fill delay of 0.5 s, so a network that had accepted the load would have an ad ready
  // by now.
  network.Update(1.0f);
  EXPECT_FALSE(network.IsInitialized());
  EXPECT_FALSE(network.IsRewardedReady(Unit));
  EXPECT_TRUE(log.Contains("the SDK key is missing or malformed"));
  EXPECT_FALSE(log.Contains(badKey));
}

TEST_F(LocalAdNetworkTest, ALoadIsFilledOrFailsAfterTheFillDelay) {
  const struct {
    float failureRate;
    const char* outcome;
    bool ready;
  } cases[] = {{0.0f, "loaded", true}, {1.0f, "load failed", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outcome);
    // A new network has none of the handlers from the row before; otherwise Start would add a
    // second set and each event would be recorded twice.
    network = LocalAdNetwork();
    heard.clear();
    Start(2.0f, c.failureRate);
    EXPECT_EQ(heard, std::vector<std::string>{"initialized"});
    heard.clear();
    network.LoadRewarded(Unit);
    // 19 frames stop just short of the 2 s delay and must bring nothing; the 20th, below, reaches
    // it.
    Pass(1.9f);
    EXPECT_TRUE(heard.empty());
    Pass(0.1f);
    EXPECT_EQ(heard, std::vector<std::string>{c.outcome});
    EXPECT_EQ(network.IsRewardedReady(Unit), c.ready);
    EXPECT_FALSE(network.IsRewardedReady("another-unit"));
  }
}

TEST_F(LocalAdNetworkTest, AShownAdPaysAndClosesAtItsEndOrClosesEarlyWithoutPaying) {
  const struct {
    const char* how;
    float closeAfter;  // s; beyond the ad's length: never closed
    std::vector<std::string> heard;
  } cases[] = {
      {"watched", 99.0f, {"displayed", "reward", "hidden"}},
      {"closed early", 2.0f, {"displayed", "hidden"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    network = LocalAdNetwork();
    heard.clear();
    Start(0.5f, 0.0f, 5.0f);
    LoadOne();
    network.ShowRewarded(Unit);
    EXPECT_FALSE(network.IsRewardedReady(Unit)) << "showing uses the ad up";
    network.Update(0.1f);
    ASSERT_NE(network.Showing(), nullptr);
    // Capped at 4 s so that the 5 s ad is still showing when its time left is read. Watched: 4 s
    // leave 1 s, which the 1.1 s below runs out. Closed early: 2 s leave 3 s, and CloseAd ends the
    // ad with no reward. The update that put the ad on screen takes nothing off its time.
    Pass(std::min(c.closeAfter, 4.0f));
    EXPECT_NEAR(network.Showing()->TimeLeft(), 5.0f - std::min(c.closeAfter, 4.0f), 1e-3f);
    if (c.closeAfter < 5.0f) network.CloseAd();
    Pass(1.1f);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(network.Showing(), nullptr);
  }
}

TEST_F(LocalAdNetworkTest, ShowingWithoutALoadedAdFailsToDisplay) {
  Start(0.5f, 0.0f);
  heard.clear();
  // The network is initialised but was never asked for a load, so the request must be answered
  // with a failure event rather than with silence.
  network.ShowRewarded(Unit);
  network.Update(0.1f);
  EXPECT_EQ(heard, std::vector<std::string>{"display failed"});
  EXPECT_EQ(network.Showing(), nullptr);
}

}  // namespace
}  // namespace engine
