/*
 * Walks the ranger to its follow point while its body may face elsewhere: movement follows the
 * path, and turning follows the target or, without one, the movement. Transition tries a shot
 * first and only then asks whether the way back is over.
 */
#include "game/ai/RangerMoveToPlayerState.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "game/ai/StateMachine.h"
#include "game/allies/RangerAllyBehaviour.h"
#include "game/core/Vector3Extension.h"

namespace AI {

namespace {

// Compared with a dot product of directions, so on level ground it allows about 26 degrees off
// straight ahead. A target 45 degrees up leaves a flattened length of 0.71, which cannot pass.
constexpr float ShootOnTheWayFacing = 0.9f;

}  // namespace

RangerAllyBehaviour& RangerMoveToPlayerState::Ranger() const { return EntityAs<RangerAllyBehaviour>(); }

void RangerMoveToPlayerState::LogicUpdate() {
  RangerAllyBehaviour& ranger = Ranger();
  engine::Transform* followPoint = ranger.PlayerPosition();
  // The path's target is set only when it differs from the follow point, not on each update.
  if (ranger.PathfindingTarget() != followPoint) ranger.SetPathfindingTarget(followPoint);
  ranger.PathfindingMove(FollowSpeed(ranger.DistanceToFollowPoint()));
  if (ranger.TargetExist()) {
    ranger.TurnToTarget(_rotationSpeed);
  } else {
    ranger.TurnInDirection(Vector3Extension::ExcludeY(ranger.MoveDirection()), _rotationSpeed);
  }
}

void RangerMoveToPlayerState::Transition() {
  RangerAllyBehaviour& ranger = Ranger();
  const float distance = ranger.DistanceToFollowPoint();
  // Comes before the early return below, so a shot on the way does not skip it.
  MarkReturned(distance);
  if (const EntityBehaviour* target = ranger.Target()) {
    // The flattened unit direction is not normalised again: a target above or below faces less.
    engine::Vector3 toTarget = engine::Normalize(target->transform().Position() - ranger.transform().Position());
    toTarget.y = 0.0f;
    if (ranger.DistanceToTarget() < ranger.TargetRadius() + ranger.AttackRadius() &&
        engine::Dot(toTarget, ranger.transform().Forward()) > ShootOnTheWayFacing && ranger.AttackReady()) {
      StateMachine()->ChangeState(ranger.AttackState());
      return;
    }
  }
  // The order matters: the group is asked only when no return is required, and idling is
  // considered only if the group reports no change.
  if (!ranger.RequireReturning() && !Group()->CheckConditions() && distance < _stopRadius) {
    StateMachine()->ChangeState(AllyNonCombatGroup::IdleState);
  }
}

void RangerMoveToPlayerState::Describe(engine::TypeBuilder<RangerMoveToPlayerState>& type) {
  type.Base<AllyMoveToPlayerState>();
}

}  // namespace AI
