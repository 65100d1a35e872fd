/*
 * Moves an ally toward its target and decides when to strike. Each update either chases the
 * current target or searches for a new one, and the transition then lets the group end the fight
 * or starts the attack state. The pathfinding target is kept equal to the chosen target, and a
 * mismatch between them forces a new choice.
 */
#include "game/ai/AllyChasingState.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "game/ai/StateMachine.h"
#include "game/allies/BaseAllyBehaviour.h"

namespace AI {

namespace {

constexpr float StrikeFacing = 0.85f;

}  // namespace

BaseAllyBehaviour& AllyChasingState::Ally() const { return EntityAs<BaseAllyBehaviour>(); }

void AllyChasingState::Enter() {
  BaseAllyBehaviour& ally = Ally();
  ally.EnableAvoiding = true;
  // A path that already leads to this target is left as it is.
  if (EntityBehaviour* target = ally.Target(); target && ally.PathfindingTarget() != &target->transform()) {
    ally.SetPathfindingTarget(&target->transform());
  }
}

void AllyChasingState::SearchTarget(bool resetScanWatch) {
  if (_targetScaned) return;
  BaseAllyBehaviour& ally = Ally();
  _targetScaned = true;
  ally.UpdateTarget();
  ally.ResetPathfinding();
  // Clearing the flag after a success lets the next loss of a target start a search again.
  if (ally.TargetExist()) _targetScaned = false;
  if (resetScanWatch) ally.ScanWatch().Reset();
}

// Needs a target on entry, since it's dereferenced without a test; LogicUpdate checks TargetExist
// first.
void AllyChasingState::ChaseTarget(float stopDistance) {
  BaseAllyBehaviour& ally = Ally();
  const EntityBehaviour* target = ally.Target();
  if (ally.ScanWatch().Time() >= _updateTargetTime || ally.PathfindingTarget() != &target->transform()) {
    ally.ScanWatch().Reset();
    ally.UpdateTarget();
  }
  // The direction of the last move, before this frame's.
  const engine::Vector3 moveDirection = ally.MoveDirection();
  if (ally.DistanceToTarget() > stopDistance) {
    ally.PathfindingMove(_chasingSpeed);
    ally.TurnInDirection({moveDirection.x, 0.0f, moveDirection.z}, _rotationSpeed);
  } else {
    ally.TurnToTarget(_rotationSpeed);
  }
}

void AllyChasingState::LogicUpdate() {
  BaseAllyBehaviour& ally = Ally();
  if (ally.TargetExist()) {
    ChaseTarget(ally.ScaledTargetRadius() + ally.ChasingStopRadius());
  } else {
    SearchTarget(true);
  }
}

void AllyChasingState::Transition() {
  Group()->CheckConditions();
  BaseAllyBehaviour& ally = Ally();
  if (!ally.TargetExist()) {
    Group()->CheckConditions();
    return;
  }
  // The target's radius counts in both the stopping distance and the reach, so the stop radius has
  // to be below the attack radius for the ally to halt within reach.
  if (ally.FlatDistanceToTarget() < ally.ScaledTargetRadius() + ally.AttackRadius() && ally.AttackReady() &&
      ally.FacingValue() > StrikeFacing) {
    StateMachine()->ChangeState(AllyCombatGroup::AttackState);
  }
}

void AllyChasingState::Exit() {
  BaseAllyBehaviour& ally = Ally();
  // Keeps the chase's movement from carrying over into the next state.
  ally.ResetMovementParam();
  ally.EnableAvoiding = false;
}

void AllyChasingState::Describe(engine::TypeBuilder<AllyChasingState>& type) {
  type.Base<State>()
      .Field("_chasingSpeed", &AllyChasingState::_chasingSpeed)
      .Field("_rotationSpeed", &AllyChasingState::_rotationSpeed)
      .Field("_updateTargetTime", &AllyChasingState::_updateTargetTime);
}

}  // namespace AI
