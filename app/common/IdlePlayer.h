#pragma once

#include "app/common/AdPolicy.h"
#include "app/common/PlayerDriver.h"
#include "app/common/StartControlHolder.h"

namespace app {

// Nobody at the controls: the pointer stays up, and a window's mouse is the player. Without a
// mouse player it holds a level's start control, so the run begins and the character stands
// where it is. With an ad policy other than skipping, someone who only answers the rewarded-ad
// offers.
class IdlePlayer final : public PlayerDriver {
 public:
  static constexpr int StartFingerId = 6;

  explicit IdlePlayer(AdPolicy ads = AdPolicy(), bool holdsStart = true) : _ads(ads), _holdsStart(holdsStart) {}

  void BeforeFrame(engine::World& world, float /*deltaTime*/) override {
    if (_holdsStart && _start.BeforeFrame(world)) return;
    _ads.BeforeFrame(world);
  }
  bool SteersPointer() const override { return false; }

 private:
  AdPolicy _ads;
  bool _holdsStart;
  StartControlHolder _start{StartFingerId};
};

}  // namespace app
