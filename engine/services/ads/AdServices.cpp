/*
 * Owns one network and forwards unscaled frame time to it, keeping a second, typed pointer when
 * that network is local.
 */
#include "engine/services/ads/AdServices.h"

#include "engine/core/FrameTime.h"
#include "engine/services/ads/LocalAdNetwork.h"

namespace engine {

AdServices::AdServices() {
  auto local = std::make_unique<LocalAdNetwork>();
  _local = local.get();
  _network = std::move(local);
}

// _network is declared first, so it is already set here.
AdServices::AdServices(std::unique_ptr<AdNetwork> network)
    : _network(std::move(network)), _local(dynamic_cast<LocalAdNetwork*>(_network.get())) {}

AdServices::~AdServices() = default;

void AdServices::AfterLateUpdate(const FrameTime& time) { _network->Update(time.UnscaledDeltaTime()); }

}  // namespace engine
