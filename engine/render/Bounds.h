#pragma once

#include "engine/math/Vector.h"

namespace engine {

// An axis-aligned box in world space: a centre and the half sizes along x, y and z (metres).
struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};

  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  Vector3 Size() const { return extents * 2.0f; }
  bool Contains(const Vector3& point) const {
    const Vector3 d = point - center;
    return d.x >= -extents.x && d.x <= extents.x && d.y >= -extents.y && d.y <= extents.y && d.z >= -extents.z &&
           d.z <= extents.z;
  }
};

}  // namespace engine
