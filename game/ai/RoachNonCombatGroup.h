#pragma once

#include <string_view>

#include "game/ai/StateGroup.h"

namespace AI {

// Out of combat: scans for a human every ScanRate seconds and joins the fight once it has one.
class RoachNonCombatGroup : public StateGroup {
 public:
  static constexpr std::string_view IdleState = "RoachIdle";

  bool CheckConditions() override;
};

}  // namespace AI
