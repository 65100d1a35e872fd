/*
 * Fixes a spot on entry and runs the alpha to it without following the victim any further.
 * LogicUpdate raises the speed and measures the distance left, PhysicsUpdate looks for obstacles,
 * and Transition turns their results into a slam or a stun. Transition relies on LogicUpdate
 * having run first, since Enter does not set _distanceToTarget. Layer, avoidance, effects, sound
 * and the IsRamAttack flag are switched in Enter and put back in Exit.
 */
#include "game/ai/AlphaRamState.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/actors/EntityStats.h"
#include "game/ai/StateMachine.h"
#include "game/audio/AudioController.h"
#include "game/core/GameConstants.h"
#include "game/enemies/AlphaRoach.h"

using engine::Vector3;

namespace AI {

void AlphaRamState::Enter() {
  auto& alpha = EntityAs<AlphaRoach>();
  _timer = MyTimer(MaxRamTime);
  const Vector3 position = alpha.transform().Position();
  const EntityBehaviour* target = alpha.Target();
  _targetPosition = target ? target->transform().Position() : position;
  alpha.RamDirection = _targetPosition - position;
  // Height is dropped before the length is tested, so a victim straight above counts as no
  // distance at all.
  alpha.RamDirection.y = 0.0f;
  if (engine::Magnitude(alpha.RamDirection) < _minDistance) {
    // Right on top of the victim (or with none, straight ahead): the charge still covers the
    // minimum distance.
    const Vector3 direction = engine::Approximately(alpha.RamDirection, engine::Vectors::Zero)
                                  ? Vector3{alpha.transform().Forward().x, 0.0f, alpha.transform().Forward().z}
                                  : alpha.RamDirection;
    // Moves the spot out along the same line. With the default 3 m, a victim 1 m away gives a spot
    // 2 m behind it, so the alpha runs through the victim's place.
    _targetPosition = position + engine::Normalize(direction) * _minDistance;
    _targetPosition.y = position.y;
  }
  alpha.RamDirection = engine::Normalize(alpha.RamDirection);
  _hitObstacle = false;
  _speed = 0.0f;
  _curveTime = 0.0f;
  alpha.IsRamAttack = true;
  alpha.EnableAvoiding = false;
  alpha.gameObject().SetLayer(GameConstants::IgnoreEntityLayerIndex);
  alpha.SetActiveMovementFX(true);
  if (auto* audio = alpha.AudioController()) audio->PlayClip(alpha.RunSound());
}

void AlphaRamState::LogicUpdate() {
  auto& alpha = EntityAs<AlphaRoach>();
  const float deltaTime = alpha.Time().DeltaTime();
  _timer.Tick(deltaTime);
  const Vector3 position = alpha.transform().Position();
  // The spot is taken at the alpha's current height, so slopes and steps do not add to the
  // distance left.
  const Vector3 spot{_targetPosition.x, position.y, _targetPosition.z};
  _distanceToTarget = engine::Distance(position, spot);
  // The curve position climbs from 0 and stays at 1. At the default rate of 1 per second it is
  // 0.25 after a quarter of a second and reaches the end after one second; a curve value of 0.5
  // then means 6 of the 12 m/s.
  _curveTime = engine::Mathf::MoveTowards(_curveTime, 1.0f, _ramAcceleration * deltaTime);
  _speed = _ramSpeedMiltiplyer.Evaluate(_curveTime) * _ramMaxSpeed;
  // StopDistance must stay below ArrivalDistance. Otherwise the alpha could halt before the spot
  // counts as reached and wait there until the timer stuns it.
  if (_distanceToTarget > StopDistance) alpha.MoveToPoint(spot, _speed);
}

void AlphaRamState::PhysicsUpdate() {
  auto& alpha = EntityAs<AlphaRoach>();
  engine::PhysicsWorld* physics = alpha.world().GetSystem<engine::PhysicsWorld>();
  if (!physics) return;
  engine::RaycastHit hit;
  if (physics->SphereCast(alpha.transform().Position() + _checkObstacleOffset, ObstacleCheckRadius,
                          alpha.transform().Forward(), hit, alpha.CheckObstacleDistance(), alpha.RamObstacleMask())) {
    // Only ever set here and cleared in Enter, so a hit is kept until Transition reads it, even if
    // a later cast finds nothing.
    _hitObstacle = true;
  }
}

void AlphaRamState::Transition() {
  // Tested before arrival: an obstacle met just as the spot is reached gives the stun, not the
  // slam.
  if (_hitObstacle || _timer.Finished()) {
    StateMachine()->ChangeState(AlphaCombatGroup::ObstacleHitState);
  } else if (_distanceToTarget <= ArrivalDistance) {
    StateMachine()->ChangeState(AlphaCombatGroup::RamAttackState);
  }
}

void AlphaRamState::Exit() {
  auto& alpha = EntityAs<AlphaRoach>();
  alpha.SetActiveMovementFX(false);
  // A ram cut short by death leaves the alpha where death put it (layer 0, out of every search).
  if (!alpha.Stats() || !alpha.Stats()->IsDead()) alpha.gameObject().SetLayer(GameConstants::EnemyLayerIndex);
  alpha.EnableAvoiding = true;
  alpha.IsRamAttack = false;
  if (auto* audio = alpha.AudioController()) audio->TryStopClip(alpha.RunSound());
}

void AlphaRamState::Describe(engine::TypeBuilder<AlphaRamState>& type) {
  type.Base<State>()
      .Field("_ramMaxSpeed", &AlphaRamState::_ramMaxSpeed)
      .Field("_ramAcceleration", &AlphaRamState::_ramAcceleration)
      .Field("_minDistance", &AlphaRamState::_minDistance)
      .Field("_checkObstacleOffset", &AlphaRamState::_checkObstacleOffset)
      .Field("_ramSpeedMiltiplyer", &AlphaRamState::_ramSpeedMiltiplyer);
}

}  // namespace AI
