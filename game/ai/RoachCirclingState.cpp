/*
 * Strafes round the target while facing it, at a speed and to a side drawn on entry. Each update
 * first checks the side for obstacles, then turns the body, then moves it sideways, and adds a
 * step back when the target is too near. The order matters, because the sideways move uses the
 * body's axes after the turn.
 */
#include "game/ai/RoachCirclingState.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ai/StateGroup.h"
#include "game/core/TransformExtensions.h"
#include "game/enemies/RoachBehaviour.h"

using engine::Vector3;

namespace AI {

void RoachCirclingState::Enter() {
  _speed = engine::Random::Range(_circlingSpeed.min, _circlingSpeed.max);
  // Only the sign of the draw counts: -0.3 gives -1, while 0 or 0.3 gives 1. The result must be
  // exactly -1 or 1, as it multiplies the body's right vector.
  _direction = engine::Random::Range(-1.0f, 1.0f) < 0.0f ? -1.0f : 1.0f;
  // Made finished, so the first step checks for obstacles.
  _scanTimer = MyTimer(_directionScanRate, _directionScanRate);
}

void RoachCirclingState::LogicUpdate() {
  auto& roach = EntityAs<RoachBehaviour>();
  const EntityBehaviour* target = roach.Target();
  if (!target) {
    Group()->CheckConditions();
    return;
  }
  engine::Transform& body = roach.transform();
  const float deltaTime = roach.Time().DeltaTime();
  _scanTimer.Tick(deltaTime);
  if (_scanTimer.Finished()) {
    _scanTimer.Reset();
    engine::RaycastHit hit;
    engine::PhysicsWorld* physics = roach.world().GetSystem<engine::PhysicsWorld>();
    // Looks only towards the side the roach is moving to. Without a physics world the roach keeps
    // its side.
    if (physics && physics->SphereCast(body.Position(), ObstacleCheckRadius, body.Right() * _direction, hit,
                                       ObstacleCheckDistance, _obstacles.Value())) {
      // The new side is not checked until the next scan, so a roach hemmed in on both sides turns
      // back once per _directionScanRate instead of on each update.
      _direction = -_direction;
    }
  }
  const Vector3 position = body.Position();
  Vector3 goal = target->transform().Position();
  // Levelled to the roach's height, so neither the turn nor the range test below depends on how
  // high the target stands.
  goal.y = position.y;
  const Vector3 toward = engine::Normalize(goal - position);
  TransformExtensions::LookInDirection(body, toward, roach.RotationSpeed() * deltaTime);
  const float distance = engine::Distance(position, goal);
  // Right is read after the turn, so step by step the sideways moves bend into a path round the
  // target.
  roach.MoveInDirection(body.Right() * _direction, _speed);
  // Backs away at the speed of the sideways move just made.
  if (distance < _circlingRange) roach.MoveInDirection(-toward, roach.CurrentSpeed());
}

void RoachCirclingState::Exit() { EntityAs<RoachBehaviour>().ResetMovementParam(); }

void RoachCirclingState::Describe(engine::TypeBuilder<RoachCirclingState>& type) {
  type.Base<State>()
      .Field("_obstacles", &RoachCirclingState::_obstacles)
      .Field("_circlingSpeed", &RoachCirclingState::_circlingSpeed)
      .Field("_circlingRange", &RoachCirclingState::_circlingRange)
      .Field("_directionScanRate", &RoachCirclingState::_directionScanRate);
}

}  // namespace AI
