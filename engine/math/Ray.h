#pragma once

#include "engine/math/Vector.h"

namespace engine {

// A half-line: an origin and a unit direction (a zero direction stays zero).
struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  Ray(const Vector3& from, const Vector3& along) : origin(from), direction(Normalize(along)) {}

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
