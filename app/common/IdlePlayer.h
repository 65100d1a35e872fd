#pragma once

#include "app/common/AdPolicy.h"
#include "app/common/PlayerDriver.h"

namespace app {

// Nobody at the controls: the pointer stays up, and a window's mouse is the player. With an ad
// policy other than skipping, someone who only answers the rewarded-ad offers.
class IdlePlayer final : public PlayerDriver {
 public:
  explicit IdlePlayer(AdPolicy ads = AdPolicy()) : _ads(ads) {}

  void BeforeFrame(engine::World& world, float /*deltaTime*/) override { _ads.BeforeFrame(world); }
  bool SteersPointer() const override { return false; }

 private:
  AdPolicy _ads;
};

}  // namespace app
