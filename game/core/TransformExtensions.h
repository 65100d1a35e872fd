#pragma once

#include "engine/core/Transform.h"

struct TransformExtensions {
  // Turns toward `direction` (world up as up) by at most rotationSpeed degrees; a zero direction
  // changes nothing. Callers pass a per-frame amount: a turn rate times the scaled delta time.
  static void LookInDirection(engine::Transform& transform, const engine::Vector3& direction, float rotationSpeed);
  // Turns toward `target` about the vertical only (the way there is flattened after normalising).
  // A target straight above or below changes nothing.
  static void LookToTarget(engine::Transform& transform, const engine::Vector3& target, float rotationSpeed);
};
