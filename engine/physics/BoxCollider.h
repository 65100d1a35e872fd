#pragma once

#include "engine/physics/Collider.h"

namespace engine {

template <class T>
class TypeBuilder;

class BoxCollider final : public Collider {
 public:
  static void Describe(TypeBuilder<BoxCollider>& type);

  // Edge lengths in the object's local space (m, before scale); each must be positive.
  const Vector3& Size() const { return _size; }
  void SetSize(const Vector3& size);

  const char* TypeName() const override { return "BoxCollider"; }

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, std::string& error) const override;

 private:
  Vector3 _size{1.0f};
};

}  // namespace engine
