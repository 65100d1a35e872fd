/*
 * Starts a volley on entry and keeps no timer, so Transition leaves at its first call. Exit
 * restarts the attack cooldown and looks for a new target if the old one is gone.
 */
#include "game/ai/RangerAttackState.h"

#include "engine/content/TypeBuilder.h"
#include "game/ai/AllyNonCombatGroup.h"
#include "game/ai/StateMachine.h"
#include "game/allies/BaseAllyBehaviour.h"

namespace AI {

BaseAllyBehaviour& RangerAttackState::Ranger() const { return EntityAs<BaseAllyBehaviour>(); }

void RangerAttackState::Enter() {
  BaseAllyBehaviour& ranger = Ranger();
  if (!ranger.TargetExist()) {
    Group()->CheckConditions();
    return;
  }
  ranger.StopMoving();
  ranger.StartAttack();
}

void RangerAttackState::Transition() {
  const BaseAllyBehaviour& ranger = Ranger();
  // A ranger that has not yet got back to the player goes on with its return, even when the
  // distance no longer demands one.
  if (ranger.RequireReturning() || !ranger.ReturnedToPlayer) {
    StateMachine()->ChangeState(AllyNonCombatGroup::MoveToPlayerState);
  } else {
    StateMachine()->ChangeState(RangerCombatGroup::StandingState);
  }
}

void RangerAttackState::Exit() {
  BaseAllyBehaviour& ranger = Ranger();
  ranger.AttackWatch().Reset();
  ranger.StopMoving();
  if (ranger.TargetExist()) return;
  ranger.UpdateTarget();
  // A search has just been made, so the wait for the next one starts over.
  ranger.ScanWatch().Reset();
}

void RangerAttackState::Describe(engine::TypeBuilder<RangerAttackState>& type) { type.Base<State>(); }

}  // namespace AI
