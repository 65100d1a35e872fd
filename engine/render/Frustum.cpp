/*
 * Builds a view volume from camera settings as six inward-facing planes and tests boxes and points
 * against them. The constructor turns the four side planes and places near and far along the view
 * direction; both tests then stop at the first plane that excludes their input.
 */
#include "engine/render/Frustum.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

Frustum::Frustum(const Vector3& position, const Quaternion& rotation, float verticalFieldOfView, float aspect,
                 float nearPlane, float farPlane) {
  const float tanVertical = std::tan(verticalFieldOfView * 0.5f * Mathf::Deg2Rad);
  const float tanHorizontal = tanVertical * aspect;
  const Vector3 forward = rotation * Vectors::Forward;
  // Side planes pass through the eye; their inward normals in camera space.
  const Vector3 sides[4] = {{1.0f, 0.0f, tanHorizontal},   // left
                            {-1.0f, 0.0f, tanHorizontal},  // right
                            {0.0f, 1.0f, tanVertical},     // bottom
                            {0.0f, -1.0f, tanVertical}};   // top
  for (int i = 0; i < 4; ++i) {
    const Vector3 normal = rotation * Normalize(sides[i]);
    _planes[static_cast<std::size_t>(i)] = Plane{normal, -Dot(normal, position)};
  }
  _planes[4] = Plane{forward, -Dot(forward, position + forward * nearPlane)};
  _planes[5] = Plane{-forward, Dot(forward, position + forward * farPlane)};
}

bool Frustum::Intersects(const Bounds& bounds) const {
  for (const Plane& plane : _planes) {
    const Vector3& n = plane.normal;
    // The box's half size measured along the normal: adding it tests the corner furthest inside.
    const float reach = std::abs(n.x) * bounds.extents.x + std::abs(n.y) * bounds.extents.y + std::abs(n.z) * bounds.extents.z;
    if (Dot(n, bounds.center) + plane.distance + reach < 0.0f) return false;
  }
  return true;
}

bool Frustum::Contains(const Vector3& point) const {
  for (const Plane& plane : _planes) {
    if (Dot(plane.normal, point) + plane.distance < 0.0f) return false;
  }
  return true;
}

}  // namespace engine
