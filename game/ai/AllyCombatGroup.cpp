/*
 * Ends the fight by running the non-combat group, and returns true when it does.
 */
#include "game/ai/AllyCombatGroup.h"

#include "game/allies/BaseAllyBehaviour.h"

namespace AI {

BaseAllyBehaviour& AllyCombatGroup::Ally() const { return EntityAs<BaseAllyBehaviour>(); }

bool AllyCombatGroup::CheckConditions() {
  BaseAllyBehaviour& ally = Ally();
  // Scanned first so a newly found target counts at once.
  ally.ScanTargetWhenDue();
  if (ally.TargetExist() && !ally.RequireReturning() && ally.ReturnedToPlayer) return false;
  ally.NonCombatGroup()->Run();
  return true;
}

}  // namespace AI
