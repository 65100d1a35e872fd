/*
 * Drives the chase in a fixed order: refresh the target, give up to the group if there is none,
 * move, then turn along the movement. Transition lets the group decide first and only then
 * considers a bite. The alpha's chase builds on the same steps.
 */
#include "game/ai/RoachChasingState.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "game/ai/StateGroup.h"
#include "game/ai/StateMachine.h"
#include "game/core/TransformExtensions.h"
#include "game/core/Vector3Extension.h"
#include "game/enemies/RoachBehaviour.h"

namespace AI {

RoachBehaviour& RoachChasingState::Roach() const { return EntityAs<RoachBehaviour>(); }

// A new timer on each entry, so a chase keeps the target it came with for a full _updateTargetTime
// first.
void RoachChasingState::Enter() { _updateTargetTimer = MyTimer(_updateTargetTime); }

void RoachChasingState::TickTargetUpdate() {
  _updateTargetTimer.Tick(Roach().Time().DeltaTime());
  if (!_updateTargetTimer.Finished()) return;
  _updateTargetTimer.Reset();
  Roach().UpdateTarget();
}

void RoachChasingState::FaceMovement(bool flatten) const {
  RoachBehaviour& roach = Roach();
  const engine::Vector3 direction =
      flatten ? Vector3Extension::ExcludeY(roach.MoveDirection()) : roach.MoveDirection();
  TransformExtensions::LookInDirection(roach.transform(), direction, roach.RotationSpeed() * roach.Time().DeltaTime());
}

void RoachChasingState::LogicUpdate() {
  RoachBehaviour& roach = Roach();
  // Refreshed before the target is tested, so a change of target counts in this same update.
  TickTargetUpdate();
  if (!roach.TargetExist()) {
    Group()->CheckConditions();
    return;
  }
  // Inside _stopRange the roach stops advancing but still turns.
  if (roach.DistanceToTarget() > _stopRange) roach.PathfindingMove(_chasingSpeed);
  FaceMovement(true);
}

void RoachChasingState::Transition() {
  // True means the group has acted, so no bite may be chosen on top of it.
  if (Group()->CheckConditions()) return;
  RoachBehaviour& roach = Roach();
  if (roach.DistanceToTarget() < roach.AttackRadius() && roach.AttackWatch().Time() >= roach.AttackRate()) {
    StateMachine()->ChangeState(RoachCombatGroup::AttackState);
    // Counted from the choice of the bite, so the time spent biting is part of the cooldown: with
    // an AttackRate of 2 s and a bite of 0.5 s, 1.5 s remain when the chase resumes.
    roach.AttackWatch().Reset();
  }
}

void RoachChasingState::Describe(engine::TypeBuilder<RoachChasingState>& type) {
  type.Base<State>()
      .Field("_chasingSpeed", &RoachChasingState::_chasingSpeed)
      .Field("_updateTargetTime", &RoachChasingState::_updateTargetTime)
      .Field("_stopRange", &RoachChasingState::_stopRange);
}

}  // namespace AI
