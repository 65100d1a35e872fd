#pragma once

#include <string_view>

#include "game/ai/StateGroup.h"

namespace AI {

// In combat: back to idle without a living target; falls back when too close while the attack
// cools down.
class RoachCombatGroup : public StateGroup {
 public:
  static constexpr std::string_view ChasingState = "RoachChasing";
  static constexpr std::string_view AttackState = "RoachAttack";

  bool CheckConditions() override;
};

}  // namespace AI
