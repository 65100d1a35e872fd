#pragma once

#include "engine/physics/Collider.h"

namespace engine {

template <class T>
class TypeBuilder;

class SphereCollider final : public Collider {
 public:
  static void Describe(TypeBuilder<SphereCollider>& type);

  // m, before the largest axis of the object's scale; must be positive.
  float Radius() const { return _radius; }
  void SetRadius(float radius);

  const char* TypeName() const override { return "SphereCollider"; }

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, std::string& error) const override;

 private:
  float _radius = 0.5f;
};

}  // namespace engine
