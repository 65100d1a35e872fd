#pragma once

#include <string_view>

#include "game/ai/AllyCombatGroup.h"

namespace AI {

// The ranger's fight, which also stands and shoots from where it is.
class RangerCombatGroup : public AllyCombatGroup {
 public:
  static constexpr std::string_view StandingState = "CombatStandingState";
};

}  // namespace AI
