/*
 * Looks for a target at most once per ScanRate but tests TargetExist on every call, so a target
 * set elsewhere starts combat too.
 */
#include "game/ai/RoachNonCombatGroup.h"

#include "game/enemies/RoachBehaviour.h"

namespace AI {

bool RoachNonCombatGroup::CheckConditions() {
  auto& roach = EntityAs<RoachBehaviour>();
  if (roach.ScanWatch().Time() >= roach.ScanRate()) {
    roach.ScanWatch().Reset();
    roach.UpdateTarget();
  }
  if (!roach.TargetExist()) return false;
  roach.CombatGroup()->Run();
  return true;
}

}  // namespace AI
