#pragma once

#include <string_view>

namespace AI {

// The names of the alpha's ram states. The alpha's combat group itself is the common
// RoachCombatGroup; this only holds the names, so it has no source file.
struct AlphaCombatGroup {
  static constexpr std::string_view RamPreparingState = "RamPreparing";
  static constexpr std::string_view RamState = "Ram";
  static constexpr std::string_view ObstacleHitState = "RamObstacleHit";
  static constexpr std::string_view RamAttackState = "AlphaRamAttack";
};

}  // namespace AI
