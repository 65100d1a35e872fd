/*
 * Keeps the ranger turning to its target and picks between shooting, chasing and staying put.
 * LogicUpdate does the turning that Transition's facing test waits for.
 */
#include "game/ai/RangerCombatStandingState.h"

#include "engine/content/TypeBuilder.h"
#include "game/ai/StateMachine.h"
#include "game/allies/BaseAllyBehaviour.h"

namespace AI {

namespace {

// Looser than the 0.9 asked for while chasing, so a standing ranger may shoot earlier in its turn.
constexpr float ShootFacing = 0.75f;
// Added to the distance before comparing it with the keeping distance, against flicking between
// standing and chasing at the boundary.
constexpr float ChaseMargin = 0.5f;

}  // namespace

BaseAllyBehaviour& RangerCombatStandingState::Ranger() const { return EntityAs<BaseAllyBehaviour>(); }

void RangerCombatStandingState::LogicUpdate() {
  BaseAllyBehaviour& ranger = Ranger();
  if (!ranger.TargetExist()) {
    Group()->CheckConditions();
    return;
  }
  ranger.TurnToTarget(_rotationSpeed);
}

void RangerCombatStandingState::Transition() {
  Group()->CheckConditions();
  const BaseAllyBehaviour& ranger = Ranger();
  if (!ranger.TargetExist()) return;
  const float distance = ranger.DistanceToTarget();
  const float radius = ranger.TargetRadius();
  // The target's radius extends the reach: with a radius of 1 m and an AttackRadius of 5 m, a shot
  // is allowed below 6 m. The shot is tested before the chase, so it wins when both would apply.
  if (distance < radius + ranger.AttackRadius() && ranger.FacingValue() > ShootFacing && ranger.AttackReady()) {
    StateMachine()->ChangeState(RangerCombatGroup::AttackState);
  } else if (distance + ChaseMargin > radius + ranger.ChasingStopRadius()) {
    StateMachine()->ChangeState(RangerCombatGroup::ChasingState);
  }
}

void RangerCombatStandingState::Describe(engine::TypeBuilder<RangerCombatStandingState>& type) {
  type.Base<State>().Field("_rotationSpeed", &RangerCombatStandingState::_rotationSpeed);
}

}  // namespace AI
