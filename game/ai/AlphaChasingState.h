#pragma once

#include "game/ai/RoachChasingState.h"

namespace AI {

// The common chase, which starts a ram once the ram has cooled down and the victim is farther
// than DistanceToRam.
class AlphaChasingState : public RoachChasingState {
 public:
  static void Describe(engine::TypeBuilder<AlphaChasingState>& type);

  void Transition() override;
};

}  // namespace AI
