/*
 * Starts the combat group once the ally is free to fight, and returns true when it does.
 */
#include "game/ai/AllyNonCombatGroup.h"

#include "game/allies/BaseAllyBehaviour.h"

namespace AI {

BaseAllyBehaviour& AllyNonCombatGroup::Ally() const { return EntityAs<BaseAllyBehaviour>(); }

bool AllyNonCombatGroup::CheckConditions() {
  BaseAllyBehaviour& ally = Ally();
  ally.ScanTargetWhenDue();
  // Dropped before the test below, so a distant target can't start a fight.
  if (ally.TargetExist() && ally.FlatDistanceToTarget() > ally.GetChasingRadius()) ally.ResetTarget();
  if (ally.RequireReturning() || !ally.ReturnedToPlayer || !ally.TargetExist()) return false;
  ally.CombatGroup()->Run();
  return true;
}

}  // namespace AI
