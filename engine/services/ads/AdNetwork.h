#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

struct AdNetworkSettings;

// What the game needs of an ad mediation SDK, for rewarded ads of one unit id at a time. The
// local network stands behind it on the desktop and in tests; on a phone a real SDK's binding
// takes its place. Every event is raised on the main thread, from inside a frame, and for one
// shown ad Displayed comes before Hidden, while RewardReceived may come before or after Hidden.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // Raised once initialisation has succeeded (again for each later Initialize call).
  Event<> OnInitialized;
  Event<> OnRewardedLoaded;
  Event<> OnRewardedLoadFailed;
  Event<> OnRewardedDisplayFailed;
  Event<> OnRewardedDisplayed;
  Event<> OnRewardedHidden;
  // The reward's label and amount, as the network's dashboard names them.
  Event<const std::string&, int> OnRewardedReceived;
  Event<> OnRewardedClicked;
  // The revenue of one shown ad, in the network's currency.
  Event<double> OnRevenuePaid;

  virtual void Initialize(const AdNetworkSettings& settings) = 0;
  virtual void LoadRewarded(std::string_view unitId) = 0;
  virtual bool IsRewardedReady(std::string_view unitId) const = 0;
  virtual void ShowRewarded(std::string_view unitId) = 0;
  // Once a frame, with the real time that has passed: where a network delivers its events.
  virtual void Update(float realDeltaTime) = 0;
};

}  // namespace engine
