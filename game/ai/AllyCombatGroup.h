#pragma once

#include <string_view>

#include "game/ai/StateGroup.h"

class BaseAllyBehaviour;

namespace AI {

// Fighting: back to the player's side without a target, when the ally has strayed beyond its
// return radius, or while it has not yet come back to its follow point.
class AllyCombatGroup : public StateGroup {
 public:
  static constexpr std::string_view ChasingState = "ChasingState";
  static constexpr std::string_view AttackState = "AttackState";

  BaseAllyBehaviour& Ally() const;
  bool CheckConditions() override;
};

}  // namespace AI
