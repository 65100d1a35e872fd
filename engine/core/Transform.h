#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

// Position, rotation and scale of a game object, relative to its parent. World values are cached
// and recomputed on demand after a change anywhere above.
class Transform final : public Component {
 public:
  Vector3 Position() const;
  void SetPosition(const Vector3& position);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& rotation);
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  Vector3 EulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);
  // Product of the scales up the hierarchy (exact when no parent is both rotated and non-uniform).
  Vector3 LossyScale() const;

  const Vector3& LocalPosition() const { return _localPosition; }
  void SetLocalPosition(const Vector3& position);
  const Quaternion& LocalRotation() const { return _localRotation; }
  void SetLocalRotation(const Quaternion& rotation);
  Vector3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);
  const Vector3& LocalScale() const { return _localScale; }
  void SetLocalScale(const Vector3& scale);

  Vector3 Forward() const;
  Vector3 Right() const;
  Vector3 Up() const;
  // Turns the transform so its forward points along `forward` (zero leaves it as it is).
  void SetForward(const Vector3& forward);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vectors::Up);
  void Translate(const Vector3& delta);  // in world space
  void Rotate(const Vector3& eulerDegrees);  // about the local axes

  Vector3 TransformPoint(const Vector3& localPoint) const;
  Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
  Vector3 TransformDirection(const Vector3& localDirection) const;
  Vector3 InverseTransformDirection(const Vector3& worldDirection) const;
  Vector3 TransformVector(const Vector3& localVector) const;

  Transform* Parent() const { return _parent; }
  // Re-parents; with worldPositionStays the world pose is kept, otherwise the local pose is.
  // A parent that is this transform or one of its descendants is refused with a log line.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& Root();
  std::size_t ChildCount() const { return _children.size(); }
  Transform& GetChild(std::size_t index) const { return *_children[index]; }
  const std::vector<Transform*>& Children() const { return _children; }
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  std::size_t SiblingIndex() const;

  // Grows whenever the world pose changes (by this transform or an ancestor); systems that mirror
  // transforms (physics) compare it with the value they saw last.
  std::uint64_t Version() const;

 protected:
  bool CanBeDisabled() const override { return false; }

 private:
  friend class GameObject;
  friend class World;

  void MarkWorldDirty();
  void UpdateWorld() const;
  void DetachFromParent();

  Vector3 _localPosition{0.0f};
  Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 _localScale{1.0f};
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;

  mutable Vector3 _worldPosition{0.0f};
  mutable Quaternion _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Vector3 _worldScale{1.0f};
  mutable bool _worldDirty = false;
  std::uint64_t _version = 0;
};

}  // namespace engine
