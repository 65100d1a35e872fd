/*
 * Rotates a transform by a capped amount toward a direction or a point.
 */
#include "game/core/TransformExtensions.h"

using namespace engine;

void TransformExtensions::LookInDirection(Transform& transform, const Vector3& direction, float rotationSpeed) {
  if (Approximately(direction, Vectors::Zero)) return;
  transform.SetRotation(RotateTowards(transform.Rotation(), LookRotation(direction, Vectors::Up), rotationSpeed));
}

void TransformExtensions::LookToTarget(Transform& transform, const Vector3& target, float rotationSpeed) {
  Vector3 flat = Normalize(target - transform.Position());
  // The remaining length is the cosine of the elevation: 0.5 for a target 60 degrees up, 0
  // straight overhead, where the check below ends the call.
  flat.y = 0.0f;
  if (Approximately(flat, Vectors::Zero)) return;
  transform.SetRotation(RotateTowards(transform.Rotation(), LookRotation(flat, Vectors::Up), rotationSpeed));
}
