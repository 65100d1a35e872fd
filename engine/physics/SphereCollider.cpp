/*
 * Makes a Bullet sphere from the radius and the object's scale; a new radius triggers Rebuild, and
 * an unusable size yields null with `error` set.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/content/TypeBuilder.h"
#include "engine/physics/BulletBridge.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  Rebuild();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale, std::string& error) const {
  const Vector3 s = glm::abs(scale);
  // The largest axis wins and its sign is dropped: radius 0.5 at scale (1, -3, 2) gives 1.5.
  const float radius = _radius * std::max(s.x, std::max(s.y, s.z));
  if (!(radius > 0.0f) || !std::isfinite(radius)) {
    error = "radius " + std::to_string(_radius) + " at scale " + bullet::Describe(scale) + " must be positive and finite";
    return nullptr;
  }
  return std::make_unique<btSphereShape>(radius);
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
  type.Base<Collider>().Field("_radius", &SphereCollider::_radius, FieldRange::Distance);
}

}  // namespace engine
