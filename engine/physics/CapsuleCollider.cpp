/*
 * Builds Bullet's capsule from a radius, a full height and an axis, all given before the object's
 * scale. The setters store a value and call Rebuild; CreateShape applies the scale and rejects
 * unusable sizes, while ShapeRotation supplies the turn for the chosen axis.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletBridge.h"

namespace engine {

// Stores even a negative radius; the range check is in CreateShape.
void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  Rebuild();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  Rebuild();
}

void CapsuleCollider::SetDirection(int direction) {
  // CreateShape indexes the scale vector with the direction, so other values must not be stored.
  if (direction < 0 || direction > 2) {
    Log::Error("CapsuleCollider on '", gameObject().Name(), "': direction ", direction,
               " is not 0 (X), 1 (Y) or 2 (Z); it stays ", _direction);
    return;
  }
  _direction = direction;
  Rebuild();
}

Quaternion CapsuleCollider::ShapeRotation() const {
  // Bullet's capsule lies along Y; turn that axis onto the chosen one.
  switch (_direction) {
    case 0:
      // Which way the axis points does not matter, as both ends are alike.
      return AngleAxis(90.0f, Vectors::Forward);
    case 2:
      return AngleAxis(90.0f, Vectors::Right);
    default:
      return QuaternionIdentity;
  }
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale, std::string& error) const {
  const Vector3 s = glm::abs(scale);
  const auto axis = static_cast<Vector3::length_type>(_direction);
  const float axisScale = s[axis];
  // Bullet's capsule has one radius, so the larger sideways scale wins.
  const float sideScale = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float radius = _radius * sideScale;
  const float height = _height * axisScale;
  // The negated comparisons also catch NaN.
  if (!(radius > 0.0f) || !std::isfinite(radius) || !(height >= 0.0f) || !std::isfinite(height)) {
    error = "radius " + std::to_string(_radius) + " and height " + std::to_string(_height) + " at scale " +
            bullet::Describe(scale) + " must be finite, the radius positive and the height not negative";
    return nullptr;
  }
  // Bullet wants the length between the cap centres: radius 0.5 and height 2 along Y at scale (1,
  // 2, 3) become 1.5 and 4, leaving 1.
  return std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2.0f * radius));
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
  type.Base<Collider>()
      .Field("_radius", &CapsuleCollider::_radius, FieldRange::Distance)
      .Field("_height", &CapsuleCollider::_height, FieldRange::Distance)
      .Field("_direction", &CapsuleCollider::_direction);
}

}  // namespace engine
