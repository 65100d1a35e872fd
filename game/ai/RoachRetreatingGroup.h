#pragma once

#include <string_view>

#include "game/ai/StateGroup.h"

namespace AI {

// Falling back and circling: back to idle without a living target; charges again once far
// enough or once the attack is ready.
class RoachRetreatingGroup : public StateGroup {
 public:
  static constexpr std::string_view RetreatingState = "RoachRetreating";
  static constexpr std::string_view CirclingState = "RoachCircling";

  bool CheckConditions() override;
};

}  // namespace AI
