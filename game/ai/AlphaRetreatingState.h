#pragma once

#include "game/ai/RoachRetreatingState.h"

namespace AI {

// The alpha's retreat. It behaves as the common one; its group (AlphaRetreatingGroup) is what
// lets a ready ram end it. A class of its own so the alpha's template names it.
class AlphaRetreatingState : public RoachRetreatingState {
 public:
  static void Describe(engine::TypeBuilder<AlphaRetreatingState>& type);
};

}  // namespace AI
