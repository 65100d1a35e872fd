#include "game/ai/RangerChasingState.h"

#include "engine/content/TypeBuilder.h"
#include "game/ai/StateMachine.h"
#include "game/allies/BaseAllyBehaviour.h"

namespace AI {

namespace {

// It stops this much (m) short of its keeping distance, so that standing does not at once send it
// chasing again (standing chases from 0.5 m beyond the keeping distance).
constexpr float StopShort = 0.5f;
constexpr float ShootFacing = 0.9f;

}  // namespace

void RangerChasingState::LogicUpdate() {
  BaseAllyBehaviour& ranger = Ally();
  if (ranger.TargetExist()) {
    ChaseTarget(ranger.ScaledTargetRadius() + ranger.ChasingStopRadius() - StopShort);
  } else {
    SearchTarget(false);
  }
}

void RangerChasingState::Transition() {
  if (Group()->CheckConditions()) return;
  BaseAllyBehaviour& ranger = Ally();
  if (!ranger.TargetExist()) return;
  const float distance = ranger.DistanceToTarget();
  const float radius = ranger.ScaledTargetRadius();
  if (distance < radius + ranger.AttackRadius() && ranger.FacingValue() > ShootFacing && ranger.AttackReady()) {
    StateMachine()->ChangeState(RangerCombatGroup::AttackState);
  } else if (distance < radius + ranger.ChasingStopRadius()) {
    StateMachine()->ChangeState(RangerCombatGroup::StandingState);
  }
}

void RangerChasingState::Exit() { Ally().EnableAvoiding = false; }

void RangerChasingState::Describe(engine::TypeBuilder<RangerChasingState>& type) {
  type.Base<AllyChasingState>().Field("_shootRadius", &RangerChasingState::_shootRadius);
}

}  // namespace AI
