/*
 * Ends the retreat by running another group: non-combat without a target, combat once the target
 * is far enough or the bite or ram has cooled down.
 */
#include "game/ai/AlphaRetreatingGroup.h"

#include "game/enemies/AlphaRoach.h"

namespace AI {

bool AlphaRetreatingGroup::CheckConditions() {
  auto& alpha = EntityAs<AlphaRoach>();
  if (!alpha.TargetExist()) {
    alpha.NonCombatGroup()->Run();
    return true;
  }
  if (alpha.DistanceToTarget() > alpha.SafeRadius() || alpha.AttackWatch().Time() >= alpha.AttackRate() ||
      alpha.RamWatch.Time() >= alpha.RamRate()) {
    alpha.CombatGroup()->Run();
    return true;
  }
  return false;
}

}  // namespace AI
