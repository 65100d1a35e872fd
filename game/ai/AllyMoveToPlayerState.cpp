#include "game/ai/AllyMoveToPlayerState.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/ai/StateMachine.h"
#include "game/allies/BaseAllyBehaviour.h"
#include "game/core/Vector3Extension.h"

namespace AI {

namespace {

// Where the follow speed stops growing (m from the follow point).
constexpr float FullSpeedDistance = 5.0f;
constexpr float SlowestSpeedFactor = 0.3f;
// Closer than this (m) the melee ally walks straight at its follow point instead of the path.
constexpr float StraightApproachDistance = 3.0f;

}  // namespace

BaseAllyBehaviour& AllyMoveToPlayerState::Ally() const { return EntityAs<BaseAllyBehaviour>(); }

float AllyMoveToPlayerState::FollowSpeed(float distanceToFollowPoint) const {
  const float factor = engine::Mathf::InverseLerp(_stopRadius, FullSpeedDistance, distanceToFollowPoint);
  return _followSpeed * std::max(factor, SlowestSpeedFactor);
}

void AllyMoveToPlayerState::MarkReturned(float distanceToFollowPoint) const {
  if (distanceToFollowPoint < _stopRadiusCombat) Ally().ReturnedToPlayer = true;
}

void AllyMoveToPlayerState::Enter() {
  BaseAllyBehaviour& ally = Ally();
  ally.EnableAvoiding = true;
  ally.ReturnedToPlayer = false;
  ally.SetPathfindingTarget(ally.PlayerPosition());
}

void AllyMoveToPlayerState::LogicUpdate() {
  BaseAllyBehaviour& ally = Ally();
  const float distance = ally.DistanceToFollowPoint();
  const float speed = FollowSpeed(distance);
  if (distance < StraightApproachDistance) {
    ally.MoveToPoint(ally.PlayerPosition()->Position(), speed);
  } else {
    ally.PathfindingMove(speed);
  }
  ally.TurnInDirection(Vector3Extension::ExcludeY(ally.MoveDirection()), _rotationSpeed);
}

void AllyMoveToPlayerState::Transition() {
  const float distance = Ally().DistanceToFollowPoint();
  MarkReturned(distance);
  // While still on the way back, nothing may send the ally into a fight or to idle.
  if (!Ally().ReturnedToPlayer) return;
  Group()->CheckConditions();
  if (distance < _stopRadius) StateMachine()->ChangeState(AllyNonCombatGroup::IdleState);
}

void AllyMoveToPlayerState::Exit() { Ally().EnableAvoiding = false; }

void AllyMoveToPlayerState::Describe(engine::TypeBuilder<AllyMoveToPlayerState>& type) {
  type.Base<State>()
      .Field("_stopRadius", &AllyMoveToPlayerState::_stopRadius)
      .Field("_stopRadiusCombat", &AllyMoveToPlayerState::_stopRadiusCombat)
      .Field("_followSpeed", &AllyMoveToPlayerState::_followSpeed)
      .Field("_rotationSpeed", &AllyMoveToPlayerState::_rotationSpeed);
}

}  // namespace AI
