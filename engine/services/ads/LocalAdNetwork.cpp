#include "engine/services/ads/LocalAdNetwork.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {

void LocalAdNetwork::Initialize(const AdNetworkSettings& settings) {
  if (!AdNetworkSettings::IsValidSdkKey(settings.sdkKey)) {
    // As a real SDK refuses a bad key: no initialisation, so no ads. The key stays out of the log.
    Log::Error("Ad network: the SDK key is missing or malformed (expected ", AdNetworkSettings::SdkKeyLength,
               " letters, digits, '-' or '_'); rewarded ads stay off");
    return;
  }
  _settings = settings;
  _initializedPending = true;
}

void LocalAdNetwork::LoadRewarded(std::string_view unitId) {
  // One ad at a time: a request while one is held, loading or playing changes nothing.
  if (!_initialized || _load || _loadedUnit || _showing) return;
  // Drawn only when failures are possible, so that a network that never fails leaves the game's
  // random sequence as it would be without ads.
  const bool fails = _settings.failureRate > 0.0f && Random::Value() <= _settings.failureRate;
  _load = PendingLoad{std::string(unitId), _settings.fillDelay, fails};
}

bool LocalAdNetwork::IsRewardedReady(std::string_view unitId) const { return _loadedUnit && *_loadedUnit == unitId; }

void LocalAdNetwork::ShowRewarded(std::string_view unitId) {
  if (_showing || !IsRewardedReady(unitId)) {
    OnRewardedDisplayFailed.Invoke();
    return;
  }
  _loadedUnit.reset();
  _showing = ShownAd{_settings.adLength, 0.0f};
  _displayedSent = false;
  _closeRequested = false;
}

void LocalAdNetwork::CloseAd() {
  if (_showing) _closeRequested = true;
}

void LocalAdNetwork::Update(float realDeltaTime) {
  if (_initializedPending) {
    _initializedPending = false;
    _initialized = true;
    OnInitialized.Invoke();
  }
  if (_load) {
    _load->remaining -= realDeltaTime;
    if (_load->remaining <= 0.0f) FinishLoad();
  }
  if (!_showing) return;
  if (!_displayedSent) {
    // The panel counts from the frame it first appears on.
    _displayedSent = true;
    OnRewardedDisplayed.Invoke();
  } else {
    _showing->elapsed += realDeltaTime;
  }
  if (_showing->elapsed >= _showing->length) {
    FinishShow(true);
  } else if (_closeRequested) {
    FinishShow(false);
  }
}

void LocalAdNetwork::FinishLoad() {
  const PendingLoad load = *_load;
  _load.reset();
  if (load.fails) {
    OnRewardedLoadFailed.Invoke();
    return;
  }
  _loadedUnit = load.unitId;
  OnRewardedLoaded.Invoke();
}

void LocalAdNetwork::FinishShow(bool rewarded) {
  _showing.reset();
  _closeRequested = false;
  if (rewarded) OnRewardedReceived.Invoke(RewardLabel, 1);
  OnRewardedHidden.Invoke();
}

}  // namespace engine
