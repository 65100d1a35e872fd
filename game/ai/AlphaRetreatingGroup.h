#pragma once

#include "game/ai/RoachRetreatingGroup.h"

namespace AI {

// The alpha's retreat, which its ram's readiness also ends.
class AlphaRetreatingGroup : public RoachRetreatingGroup {
 public:
  bool CheckConditions() override;
};

}  // namespace AI
