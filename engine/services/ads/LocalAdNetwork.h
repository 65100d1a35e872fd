#pragma once

#include <optional>
#include <string>

#include "engine/services/ads/AdNetwork.h"
#include "engine/services/ads/AdNetworkSettings.h"

namespace engine {

// The ad network of the desktop and the tests: no server and no real ads. A load is filled after
// the settings' delay, or fails at their rate (drawn from the seeded random source, so a seeded
// run replays); a shown ad is a full-screen panel that a front end draws from Showing(), which
// pays its reward and closes itself after the settings' length and can be closed early without
// reward. It holds one loaded ad at a time, and all times are real time, since the game's own
// time stands still while an ad plays.
class LocalAdNetwork final : public AdNetwork {
 public:
  static constexpr const char* RewardLabel = "Reward";

  // The ad on screen.
  struct ShownAd {
    float length = 0.0f;   // s
    float elapsed = 0.0f;  // s
    float TimeLeft() const { return length > elapsed ? length - elapsed : 0.0f; }
  };

  void Initialize(const AdNetworkSettings& settings) override;
  void LoadRewarded(std::string_view unitId) override;
  bool IsRewardedReady(std::string_view unitId) const override;
  void ShowRewarded(std::string_view unitId) override;
  void Update(float realDeltaTime) override;

  bool IsInitialized() const { return _initialized; }
  // Null while no ad is on screen.
  const ShownAd* Showing() const { return _showing ? &*_showing : nullptr; }
  // The panel's close control: the ad closes at the next update, without its reward when it has
  // not run to its end.
  void CloseAd();

 private:
  struct PendingLoad {
    std::string unitId;
    float remaining = 0.0f;  // s
    bool fails = false;
  };

  void FinishLoad();
  void FinishShow(bool rewarded);

  AdNetworkSettings _settings;
  bool _initialized = false;
  bool _initializedPending = false;
  std::optional<PendingLoad> _load;
  std::optional<std::string> _loadedUnit;
  std::optional<ShownAd> _showing;
  bool _displayedSent = false;
  bool _closeRequested = false;
};

}  // namespace engine
