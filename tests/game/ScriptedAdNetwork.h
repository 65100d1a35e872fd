#pragma once

#include <string>
#include <string_view>

#include "engine/services/ads/AdNetwork.h"

// An ad network the test plays: it initialises at once, counts the requests it receives, and
// raises its events only when the test says so.
class ScriptedAdNetwork final : public engine::AdNetwork {
 public:
  static constexpr const char* ValidKey =
      "k0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_0123456789abcdefghijk";

  void Initialize(const engine::AdNetworkSettings& /*settings*/) override { OnInitialized.Invoke(); }
  void LoadRewarded(std::string_view /*unitId*/) override { ++loads; }
  bool IsRewardedReady(std::string_view /*unitId*/) const override { return ready; }
  void ShowRewarded(std::string_view /*unitId*/) override {
    ++shows;
    ready = false;
  }
  void Update(float /*realDeltaTime*/) override {}

  // An ad that plays: displayed, then the reward and the close in the given order.
  void Play(bool paid, bool paidAfterClose = false) {
    OnRewardedDisplayed.Invoke();
    if (paid && !paidAfterClose) OnRewardedReceived.Invoke("Reward", 1);
    OnRewardedHidden.Invoke();
    if (paid && paidAfterClose) OnRewardedReceived.Invoke("Reward", 1);
  }

  bool ready = false;
  int loads = 0;
  int shows = 0;
};

// The settings asset and the manager's object, for scenes built from JSON.
inline std::string AdSettingsAsset() {
  return std::string(R"({ "type": "AdNetworkSettings", "sdkKey": ")") + ScriptedAdNetwork::ValidKey +
         R"(", "fillDelay": 2, "failureRate": 0, "adLength": 5 })";
}
inline std::string AdsObject(const std::string& settings = "assets/ads/test.json") {
  return R"({ "name": "Ads", "components": [ { "type": "AdsManager", "_settings": ")" + settings +
         R"(", "Android_RewardedAdUnitId": "unit-android", "IOS_RewardedAdUnitId": "unit-ios" } ] })";
}
