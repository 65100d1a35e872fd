/*
 * Ends combat when the target is gone, and turns to retreat inside half of SafeRadius while the
 * attack watch is still short of AttackRate.
 */
#include "game/ai/RoachCombatGroup.h"

#include "game/enemies/RoachBehaviour.h"

namespace AI {

bool RoachCombatGroup::CheckConditions() {
  auto& roach = EntityAs<RoachBehaviour>();
  if (!roach.TargetExist()) {
    roach.NonCombatGroup()->Run();
    return true;
  }
  // Too close while the attack cools down.
  if (roach.DistanceToTarget() < roach.SafeRadius() * 0.5f && roach.AttackWatch().Time() < roach.AttackRate()) {
    roach.RetreatingGroup()->Run();
    return true;
  }
  return false;
}

}  // namespace AI
