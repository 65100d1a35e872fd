/*
 * Moves the roach backwards while it keeps turning to its target. Each logic pass ticks the timer
 * drawn in Enter, turns the roach and steps it back; Transition then lets the group decide first
 * and goes on to circling only if the group kept the state.
 */
#include "game/ai/RoachRetreatingState.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Random.h"
#include "game/ai/StateGroup.h"
#include "game/ai/StateMachine.h"
#include "game/core/TransformExtensions.h"
#include "game/enemies/RoachBehaviour.h"

using engine::Vector3;

namespace AI {

void RoachRetreatingState::Enter() {
  _retretingTimer = MyTimer(engine::Random::Range(_retreatingTime.min, _retreatingTime.max));
}

void RoachRetreatingState::LogicUpdate() {
  auto& roach = EntityAs<RoachBehaviour>();
  const float deltaTime = roach.Time().DeltaTime();
  _retretingTimer.Tick(deltaTime);
  const EntityBehaviour* target = roach.Target();
  if (!target) {
    // Without a target there is nothing to face, so the group is asked at once instead of waiting
    // for the transition pass.
    Group()->CheckConditions();
    return;
  }
  const Vector3 position = roach.transform().Position();
  Vector3 goal = target->transform().Position();
  // Lifting or lowering the goal to the roach's own height keeps the turn and the step level, and
  // makes the distance a horizontal one.
  goal.y = position.y;
  const Vector3 toward = engine::Normalize(goal - position);
  TransformExtensions::LookInDirection(roach.transform(), toward, roach.RotationSpeed() * deltaTime);
  _distanceToTarget = engine::Distance(position, goal);
  // At _retreatingRadius or beyond, the roach only keeps facing the target until the timer or the
  // group ends the state.
  if (_distanceToTarget < _retreatingRadius) GoBack(-toward, _retreatingSpeed);
}

void RoachRetreatingState::Transition() {
  if (!Group()->CheckConditions() && _retretingTimer.Finished()) {
    StateMachine()->ChangeState(RoachRetreatingGroup::CirclingState);
  }
}

void RoachRetreatingState::GoBack(const Vector3& direction, float speed) {
  EntityAs<RoachBehaviour>().MoveInDirection(direction, speed);
}

void RoachRetreatingState::Exit() { EntityAs<RoachBehaviour>().ResetMovementParam(); }

void RoachRetreatingState::Describe(engine::TypeBuilder<RoachRetreatingState>& type) {
  type.Base<State>()
      .Field("_retreatingTime", &RoachRetreatingState::_retreatingTime)
      .Field("_retreatingSpeed", &RoachRetreatingState::_retreatingSpeed)
      .Field("_retreatingRadius", &RoachRetreatingState::_retreatingRadius);
}

}  // namespace AI
