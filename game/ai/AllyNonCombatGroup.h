#pragma once

#include <string_view>

#include "game/ai/StateGroup.h"

class BaseAllyBehaviour;

namespace AI {

// Beside the player: idling, stepping back, returning. Drops a target that has run beyond the
// search radius, and goes to fight once the ally is back with the player and has a target.
class AllyNonCombatGroup : public StateGroup {
 public:
  static constexpr std::string_view IdleState = "IdleState";
  static constexpr std::string_view RetreatPlayerState = "RetreatPlayerState";
  static constexpr std::string_view MoveToCheckPointState = "MoveToCheckPointState";
  static constexpr std::string_view MoveToPlayerState = "MoveToPlayerState";

  BaseAllyBehaviour& Ally() const;
  bool CheckConditions() override;
};

}  // namespace AI
