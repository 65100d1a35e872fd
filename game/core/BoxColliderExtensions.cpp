#include "game/core/BoxColliderExtensions.h"

#include <glm/common.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

using namespace engine;

Bounds BoxColliderExtensions::WorldBounds(const BoxCollider& collider) {
  const Transform& transform = collider.transform();
  const Vector3 half = collider.Size() * 0.5f;
  // Each local half axis, turned and scaled into the world, adds its reach along every world axis.
  const Vector3 extents = glm::abs(transform.TransformVector({half.x, 0.0f, 0.0f})) +
                          glm::abs(transform.TransformVector({0.0f, half.y, 0.0f})) +
                          glm::abs(transform.TransformVector({0.0f, 0.0f, half.z}));
  return Bounds{transform.TransformPoint(collider.Center()), extents};
}
