#pragma once

#include "app/common/PlayerDriver.h"

namespace app {

// Nobody at the controls: the pointer stays up, and a window's mouse is the player.
class IdlePlayer final : public PlayerDriver {
 public:
  void BeforeFrame(engine::World& /*world*/, float /*deltaTime*/) override {}
  bool SteersPointer() const override { return false; }
};

}  // namespace app
