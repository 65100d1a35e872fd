/*
 * Ends the retreat without a target, once AttackRate has passed, or beyond the full SafeRadius;
 * combat gives way at half of it, so the two modes do not flip at one boundary.
 */
#include "game/ai/RoachRetreatingGroup.h"

#include "game/enemies/RoachBehaviour.h"

namespace AI {

bool RoachRetreatingGroup::CheckConditions() {
  auto& roach = EntityAs<RoachBehaviour>();
  if (!roach.TargetExist()) {
    roach.NonCombatGroup()->Run();
    return true;
  }
  if (roach.DistanceToTarget() > roach.SafeRadius() || roach.AttackWatch().Time() >= roach.AttackRate()) {
    roach.CombatGroup()->Run();
    return true;
  }
  return false;
}

}  // namespace AI
