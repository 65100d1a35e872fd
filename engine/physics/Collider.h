#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

template <class T>
class TypeBuilder;

class PhysicsWorld;
class Rigidbody;

// A shape on a game object that takes part in physics: solid (it blocks and is hit by queries) or a
// trigger (things pass through and its behaviours hear OnTriggerEnter). Its layer is its object's
// layer. A collider is in the physics world exactly while it is live; a disabled one, or one on an
// inactive object, is out of every query and contact. Solid colliders on or below a Rigidbody move
// with that body; all others follow their own transform (checked once per physics step).
class Collider : public Component {
 public:
  static void Describe(TypeBuilder<Collider>& type);

  ~Collider() override;

  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool isTrigger);
  // Centre of the shape in the object's local space (m, before the object's scale).
  const Vector3& Center() const { return _center; }
  void SetCenter(const Vector3& center);

  // The rigid body this collider moves with, if any.
  Rigidbody* AttachedRigidbody() const { return _rigidbody; }
  // Order of creation; queries that return several colliders sort by it.
  std::uint64_t SerialNumber() const { return _serialNumber; }
  // True while the collider is in its world's physics (live, valid size, a PhysicsWorld present).
  bool IsInPhysics() const { return _shape != nullptr; }

  // Used in log lines: "BoxCollider on 'Crate'".
  virtual const char* TypeName() const = 0;

 protected:
  Collider();

  void OnLiveChanged(bool live) override;
  // Brings the physics side in line after an authored value changed.
  void Rebuild();
  PhysicsWorld* Physics() const { return _physics; }

  // The shape in the collider's own space at the object's lossy scale, or null with a reason in
  // `error` when an authored size is unusable.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, std::string& error) const = 0;
  // Rotation of the shape relative to the object (a capsule's direction).
  virtual Quaternion ShapeRotation() const { return QuaternionIdentity; }
  // World pose of the shape.
  virtual void ShapePose(Vector3& position, Quaternion& rotation) const;
  // Whether a Rigidbody above may carry this collider (false for triggers and controllers).
  virtual bool JoinsRigidbody() const { return !_isTrigger; }

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  friend class CharacterController;

  void Join();
  void Leave();

  Vector3 _center{0.0f};
  bool _isTrigger = false;
  std::uint64_t _serialNumber;

  PhysicsWorld* _physics = nullptr;
  std::unique_ptr<btCollisionShape> _shape;
  // Set while the collider stands alone in the world; null while it is part of a rigid body.
  std::unique_ptr<btCollisionObject> _object;
  Rigidbody* _rigidbody = nullptr;
  Vector3 _builtScale{1.0f};
  std::uint64_t _seenVersion = 0;
  int _slot = -1;  // index among the physics world's stand-alone colliders
};

}  // namespace engine
