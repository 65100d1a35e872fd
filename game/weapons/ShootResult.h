#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

class EntityBehaviour;

// One shot: where it started, along what, where it ended and which actor it hit. A plain value,
// copied on assignment; the actor is held weakly, as a result outlives the frame it was made in.
struct ShootResult {
  ShootResult() = default;
  ShootResult(const engine::Vector3& startPoint, const engine::Vector3& direction, const engine::Vector3& endPoint,
              EntityBehaviour* hittedObject);

  engine::Vector3 StartPoint{0.0f};
  // As the shooter passed it, not normalised.
  engine::Vector3 Direction{0.0f};
  // The point hit, or the aimed point.
  engine::Vector3 EndPoint{0.0f};
  engine::Ref<EntityBehaviour> HittedObject;
};
