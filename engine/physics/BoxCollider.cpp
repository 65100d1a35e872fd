#include "engine/physics/BoxCollider.h"

#include "engine/content/TypeBuilder.h"
#include <algorithm>

#include "engine/physics/BulletBridge.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
  _size = size;
  Rebuild();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale, std::string& error) const {
  const Vector3 extents = glm::abs(scale) * _size;
  if (!(extents.x > 0.0f && extents.y > 0.0f && extents.z > 0.0f) || !std::isfinite(extents.x + extents.y + extents.z)) {
    error = "size " + bullet::Describe(_size) + " at scale " + bullet::Describe(scale) +
            " must be positive and finite along every axis";
    return nullptr;
  }
  const Vector3 half = extents * 0.5f;
  auto box = std::make_unique<btBoxShape>(bullet::ToBullet(half));
  // Bullet keeps the box's outer size and rounds its corners by the margin; thin boxes need a
  // thinner one so that the rounding never exceeds the box.
  box->setMargin(std::min(box->getMargin(), 0.2f * std::min({half.x, half.y, half.z})));
  return box;
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
  type.Base<Collider>().Field("_size", &BoxCollider::_size, FieldRange::Distance);
}

}  // namespace engine
