#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AdNetwork;
struct AdNetworkSettings;
template <class T>
class TypeBuilder;
}  // namespace engine

// The game's only contact with the ad network: it starts the network, keeps one rewarded ad
// loaded (retrying failed loads after 2, 4, 8, 16, 32 and then every 64 s), shows it on request,
// stops game time while it plays and tells the requester through its callback whether the ad
// paid (true) or was closed (false); each paid reward is reported to analytics under the
// requester's placement name ("Heal", "Double_Loot").
//
// Its state is process-wide, so callers need no reference; the one instance (one per scene that
// shows ads) runs the loading routines and receives the network's events. The network's SDK key
// comes from the authored settings asset, the unit ids from this component's authored fields;
// both are checked at start, and a bad one leaves ads off (never ready) with an error that names
// the setting but never shows its value.
class AdsManager : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<AdsManager>& type);

  static constexpr float LoadRequestInterval = 1.5f;  // s of game time between a routine's requests
  static constexpr int LoadRequestsPerRoutine = 5;
  static constexpr int MaxRetryExponent = 6;  // the back-off stops growing at 2^6 = 64 s

  // Set at creation; null once it is destroyed.
  static AdsManager* Instance() { return _instance.Get(); }
  // The unit id in use, copied from the instance at its creation.
  static const std::string& RewardedAdUnitId() { return _rewardedAdUnitId; }
  // Fired when a rewarded ad has loaded and when one is shown.
  static inline engine::Event<> UpdatingStateReward;

  // Whether the network holds a rewarded ad ready to show.
  static bool IsReadyReward();
  // Starts a loading routine unless one is known to run.
  static void LoadRewarded();
  // Shows the ready ad; callers check IsReadyReward first. `name` is the placement analytics hears.
  static void ShowRewarded(std::function<void(bool)> onReceived, const std::string& name);
  // s before the next load after `failures` failed loads in a row.
  static float RetryDelay(int failures);
  // Forgets the process-wide state: callbacks waiting for a reward, the known routine.
  static void Reset();

  // Authored.
  std::string Android_RewardedAdUnitId;
  // Authored; read by the other phone platform's build only.
  std::string IOS_RewardedAdUnitId;
  // Failed loads since the last successful one.
  int rewardedRetryAttempt = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void HandleInitialized();
  void HandleLoaded();
  void HandleLoadFailed();
  void HandleLoadAgain();
  void HandleDisplayed();
  void HandleHidden();
  void HandleRewardReceived(const std::string& label, int amount);
  void Subscribe(bool add);
  engine::Routine RewardLoading();
  engine::Routine LoadRewardedAfter(float delay);
  // After the ad: game time runs again, unless the pause screen holds it or no level is running.
  void ResumeGameTime();
  static void RunAndClear(std::vector<std::function<void()>>& callbacks);

  std::shared_ptr<const engine::AdNetworkSettings> _settings;
  engine::AdNetwork* _network = nullptr;
  bool _subscribed = false;

  static inline engine::Ref<AdsManager> _instance;
  static inline std::string _rewardedAdUnitId;
  // Engaged while a loading routine is known to run.
  static inline std::optional<engine::RoutineHandle> _rewardedRoutine;
  static inline std::vector<std::function<void()>> _onRewardedReceived;
  static inline std::vector<std::function<void()>> _onRewardedCanceled;
  static inline bool _rewardPaid = false;
};
