#pragma once

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"

namespace engine {

// The six planes of a perspective camera's view volume, normals pointing inwards.
class Frustum {
 public:
  struct Plane {
    Vector3 normal{0.0f};
    float distance = 0.0f;  // a point p is inside when Dot(normal, p) + distance >= 0
  };

  // A camera at `position` looking along the +Z of `rotation`, with a vertical field of view in
  // degrees and width / height as aspect.
  Frustum(const Vector3& position, const Quaternion& rotation, float verticalFieldOfView, float aspect, float nearPlane,
          float farPlane);

  // True unless the box lies wholly outside one plane. Boxes near the frustum's corners may pass
  // though they are outside: cheap and never wrongly culls.
  bool Intersects(const Bounds& bounds) const;
  bool Contains(const Vector3& point) const;

  const std::array<Plane, 6>& Planes() const { return _planes; }

 private:
  std::array<Plane, 6> _planes;
};

}  // namespace engine
