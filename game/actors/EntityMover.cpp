/*
 * Steers another actor toward a marker every frame, along its navigation path or in a straight
 * line, and stops issuing moves once it is within the stop distance.
 */
#include "game/actors/EntityMover.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Transform.h"
#include "game/actors/EntityPathfinder.h"
#include "game/core/TransformExtensions.h"

using namespace engine;

namespace {

// Dropping the height keeps the actor upright while it turns.
Vector3 Flat(Vector3 direction) {
  direction.y = 0.0f;
  return direction;
}

}  // namespace

void EntityMover::Update() {
  EntityPathfinder* entity = _entity.Get();
  Transform* point = _point.Get();
  if (!entity || !point) return;
  Transform& actor = entity->transform();
  // Height counts too: at the default 0.25 m, a marker 0.3 m above the actor's origin is not
  // reached from directly below.
  if (Distance(actor.Position(), point->Position()) <= _stopDistance) {
    if (!_finishMovement) {
      // Set before the events, so listeners already read FinishMovement as true.
      _finishMovement = true;
      OnFinishMovement.Invoke();
      OnFinishMovementAction.Invoke();
    }
    return;
  }
  _finishMovement = false;
  const float turn = _rotationSpeed * Time().DeltaTime();
  if (_usePathfinding) {
    // Setting a target recomputes the path and restarts its timer, so it is done only on a change.
    if (entity->PathfindingTarget() != point) entity->SetPathfindingTarget(point);
    entity->PathfindingMove(_speed);
    if (_rotate) TransformExtensions::LookInDirection(actor, Flat(entity->MoveDirection()), turn);
  } else {
    entity->MoveToPoint(point->Position(), _speed);
    // Without a path the actor turns to the marker's own facing, not to its direction of travel.
    if (_rotate) TransformExtensions::LookInDirection(actor, Flat(point->Forward()), turn);
  }
}

void EntityMover::Describe(engine::TypeBuilder<EntityMover>& type) {
  type.Field("OnFinishMovement", &EntityMover::OnFinishMovement)
      .Field("_entity", &EntityMover::_entity)
      .Field("_point", &EntityMover::_point)
      .Field("_speed", &EntityMover::_speed)
      .Field("_stopDistance", &EntityMover::_stopDistance)
      .Field("_rotationSpeed", &EntityMover::_rotationSpeed)
      .Field("_usePathfinding", &EntityMover::_usePathfinding)
      .Field("_rotate", &EntityMover::_rotate);
}
