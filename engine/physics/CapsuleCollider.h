#pragma once

#include "engine/physics/Collider.h"

namespace engine {

template <class T>
class TypeBuilder;

class CapsuleCollider final : public Collider {
 public:
  static void Describe(TypeBuilder<CapsuleCollider>& type);

  // m; must be positive.
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  // Full length including both caps (m); a height below twice the radius makes a sphere.
  float Height() const { return _height; }
  void SetHeight(float height);
  // Axis the capsule lies along in the object's space: 0 = X, 1 = Y, 2 = Z. Other values are
  // refused with a log line.
  int Direction() const { return _direction; }
  void SetDirection(int direction);

  const char* TypeName() const override { return "CapsuleCollider"; }

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, std::string& error) const override;
  Quaternion ShapeRotation() const override;

 private:
  float _radius = 0.5f;
  float _height = 2.0f;
  int _direction = 1;
};

}  // namespace engine
