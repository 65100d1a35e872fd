#include "game/monetisation/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/ads/AdNetwork.h"
#include "engine/services/ads/AdNetworkSettings.h"
#include "engine/services/ads/AdServices.h"
#include "game/flow/LevelManager.h"
#include "game/monetisation/AnalyticsEventsHandler.h"

using engine::AdNetworkSettings;

void AdsManager::Describe(engine::TypeBuilder<AdsManager>& type) {
  type.Field("_settings", &AdsManager::_settings)
      .Field("Android_RewardedAdUnitId", &AdsManager::Android_RewardedAdUnitId)
      .Field("IOS_RewardedAdUnitId", &AdsManager::IOS_RewardedAdUnitId);
}

void AdsManager::Awake() {
  _instance = this;
  _rewardedAdUnitId = Android_RewardedAdUnitId;
}

void AdsManager::Start() {
  // The settings asset checked the key when it loaded; the ids are checked here. Neither value is
  // ever written to the log.
  if (!_settings) {
    engine::Log::Error("AdsManager on '", gameObject().Name(), "': no _settings asset; rewarded ads stay off");
    return;
  }
  if (!AdNetworkSettings::IsValidIdentifier(_rewardedAdUnitId)) {
    engine::Log::Error("AdsManager on '", gameObject().Name(),
                       "': Android_RewardedAdUnitId is empty or holds characters other than letters, digits, "
                       "'-' and '_'; rewarded ads stay off");
    return;
  }
  _network = &world().AddSystem<engine::AdServices>().Network();
  _network->OnInitialized.Add(this, &AdsManager::HandleInitialized);
  _network->Initialize(*_settings);
}

void AdsManager::OnDestroy() {
  if (_network) {
    _network->OnInitialized.Remove(this, &AdsManager::HandleInitialized);
    Subscribe(false);
  }
  if (_instance.Get() == this) {
    _instance = nullptr;
    // Its routines end with it, so none is known to run any more.
    _rewardedRoutine.reset();
  }
}

void AdsManager::Subscribe(bool add) {
  if (_subscribed == add) return;
  _subscribed = add;
  const auto wire = [add, this](auto& event, auto handler) {
    if (add) {
      event.Add(this, handler);
    } else {
      event.Remove(this, handler);
    }
  };
  // Revenue paid is the one event the game ignores.
  wire(_network->OnRewardedLoaded, &AdsManager::HandleLoaded);
  wire(_network->OnRewardedLoadFailed, &AdsManager::HandleLoadFailed);
  wire(_network->OnRewardedDisplayFailed, &AdsManager::HandleLoadAgain);
  wire(_network->OnRewardedClicked, &AdsManager::HandleLoadAgain);
  wire(_network->OnRewardedDisplayed, &AdsManager::HandleDisplayed);
  wire(_network->OnRewardedHidden, &AdsManager::HandleHidden);
  wire(_network->OnRewardedReceived, &AdsManager::HandleRewardReceived);
}

void AdsManager::HandleInitialized() {
  Subscribe(true);
  LoadRewarded();
  // The first routine is forgotten: a further LoadRewarded while it runs starts a second one.
  _rewardedRoutine.reset();
}

bool AdsManager::IsReadyReward() {
  const AdsManager* manager = Instance();
  return manager && manager->_network && manager->_network->IsRewardedReady(_rewardedAdUnitId);
}

void AdsManager::LoadRewarded() {
  engine::Log::Info("Started reward loading. Another loading exist : ", _rewardedRoutine ? "True" : "False");
  AdsManager* manager = Instance();
  if (_rewardedRoutine || !manager || !manager->_network) return;
  // Engaged before the start, since a routine that finds an ad ready ends (and disengages it)
  // before StartRoutine returns.
  _rewardedRoutine = engine::RoutineHandle{};
  const engine::RoutineHandle handle = manager->StartRoutine(manager->RewardLoading());
  if (_rewardedRoutine) _rewardedRoutine = handle;
}

engine::Routine AdsManager::RewardLoading() {
  for (int i = 0;;) {
    if (IsReadyReward() || i >= LoadRequestsPerRoutine) {
      _rewardedRoutine.reset();
      // Also after five requests without a fill: the network's events and the next
      // LoadRewarded take it from there.
      engine::Log::Info("Ad Loaded");
      co_return;
    }
    _network->LoadRewarded(_rewardedAdUnitId);
    ++i;
    engine::Log::Info("Ad Loading : ", i);
    co_await engine::WaitForSeconds(LoadRequestInterval);
  }
}

float AdsManager::RetryDelay(int failures) {
  return std::exp2(static_cast<float>(std::clamp(failures, 0, MaxRetryExponent)));
}

void AdsManager::HandleLoaded() {
  rewardedRetryAttempt = 0;
  UpdatingStateReward.Invoke();
}

void AdsManager::HandleLoadFailed() {
  ++rewardedRetryAttempt;
  StartRoutine(LoadRewardedAfter(RetryDelay(rewardedRetryAttempt)));
}

engine::Routine AdsManager::LoadRewardedAfter(float delay) {
  co_await engine::WaitForSeconds(delay);
  LoadRewarded();
}

void AdsManager::HandleLoadAgain() { LoadRewarded(); }

void AdsManager::ShowRewarded(std::function<void(bool)> onReceived, const std::string& name) {
  AdsManager* manager = Instance();
  if (!manager || !manager->_network) return;
  _rewardPaid = false;
  _onRewardedReceived.push_back([onReceived, name] {
    if (onReceived) onReceived(true);
    if (AnalyticsEventsHandler* analytics = AnalyticsEventsHandler::Instance) analytics->SendRewardedWatched(name);
  });
  _onRewardedCanceled.push_back([onReceived] {
    if (onReceived && !_rewardPaid) onReceived(false);
  });
  manager->_network->ShowRewarded(_rewardedAdUnitId);
  UpdatingStateReward.Invoke();
}

void AdsManager::HandleDisplayed() { world().Time().SetTimeScale(0.0f); }

void AdsManager::HandleRewardReceived(const std::string& /*label*/, int /*amount*/) {
  _rewardPaid = true;
  RunAndClear(_onRewardedReceived);
  LoadRewarded();
  ResumeGameTime();
}

void AdsManager::HandleHidden() {
  RunAndClear(_onRewardedCanceled);
  LoadRewarded();
  ResumeGameTime();
}

void AdsManager::ResumeGameTime() {
  const LevelManager* level = LevelManager::Instance();
  if (level && !level->GamePaused()) world().Time().SetTimeScale(1.0f);
}

void AdsManager::RunAndClear(std::vector<std::function<void()>>& callbacks) {
  // Taken out first: a callback may ask for the next ad, whose callbacks wait for its own outcome.
  const std::vector<std::function<void()>> due = std::exchange(callbacks, {});
  for (const auto& callback : due) callback();
}

void AdsManager::Reset() {
  _rewardedRoutine.reset();
  _onRewardedReceived.clear();
  _onRewardedCanceled.clear();
  _rewardPaid = false;
  UpdatingStateReward.Clear();
}
