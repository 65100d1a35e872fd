#pragma once

#include <memory>

#include "engine/core/WorldSystem.h"
#include "engine/services/ads/AdNetwork.h"

namespace engine {

class LocalAdNetwork;

// The world's ad network, which it updates once a frame after the late updates. By default the
// local network; a phone build or a test adds this system first with a network of its own.
class AdServices final : public WorldSystem {
 public:
  AdServices();
  explicit AdServices(std::unique_ptr<AdNetwork> network);
  ~AdServices() override;

  AdNetwork& Network() { return *_network; }
  // The local network when it is the one in use (a front end draws its ads), else null.
  LocalAdNetwork* Local() { return _local; }

  void AfterLateUpdate(const FrameTime& time) override;

 private:
  std::unique_ptr<AdNetwork> _network;
  LocalAdNetwork* _local = nullptr;
};

}  // namespace engine
