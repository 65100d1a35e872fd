#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

template <class T>
class TypeBuilder;

class Collider;
class PhysicsWorld;

enum class ForceMode {
  Force,           // N, applied over the next physics step
  Acceleration,    // m/s², applied over the next physics step whatever the mass
  Impulse,         // N·s, applied at once
  VelocityChange,  // m/s, applied at once whatever the mass
};

// Makes its object move under physics. The solid colliders on its object and below it (down to
// the next Rigidbody) form its shape, posed as they were when they joined; its origin is its
// object's position, which is also where forces act. A dynamic body drives its transform after
// each step; a kinematic one follows its transform and pushes dynamic bodies out of the way.
class Rigidbody final : public Component {
 public:
  static void Describe(TypeBuilder<Rigidbody>& type);

  Rigidbody();
  ~Rigidbody() override;

  // kg; must be positive.
  float Mass() const { return _mass; }
  void SetMass(float mass);
  bool IsKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool isKinematic);
  bool UseGravity() const { return _useGravity; }
  void SetUseGravity(bool useGravity);
  // Slows linear motion: the velocity loses drag * velocity per second (1/s).
  float Drag() const { return _drag; }
  void SetDrag(float drag);
  // The same for rotation (1/s).
  float AngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float angularDrag);

  // m/s.
  Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);
  // Degrees per second about each world axis.
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(const Vector3& degreesPerSecond);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

  // A body at rest long enough sleeps and costs nothing until something wakes it.
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  const std::vector<Collider*>& Colliders() const { return _colliders; }
  bool IsInPhysics() const { return _body != nullptr; }

  // The body never touches colliders at or below `root` (null: none ignored). A ragdoll sets its
  // character's root, so that its parts pass through each other and the character's own
  // controller. Takes effect for pairs made after the call: set it before the body has colliders.
  void SetIgnoredRoot(const Transform* root) { _ignoredRoot = root; }
  const Transform* IgnoredRoot() const { return _ignoredRoot; }

 protected:
  void OnLiveChanged(bool live) override;

 private:
  friend class Collider;
  friend class PhysicsWorld;
  friend class Puppet;  // joins its parts with Bullet constraints

  void Join();
  void Leave();
  void Rebuild();
  bool Refuse(const char* field, float value) const;
  void AttachCollider(Collider& collider);
  void DetachCollider(Collider& collider);
  void UpdateMassProperties();
  void ApplyDamping();

  float _mass = 1.0f;
  bool _isKinematic = false;
  bool _useGravity = true;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  // Held while the body is out of physics, so values set early survive joining.
  Vector3 _velocity{0.0f};
  Vector3 _angularVelocity{0.0f};

  PhysicsWorld* _physics = nullptr;
  std::unique_ptr<btCompoundShape> _compound;
  std::unique_ptr<btRigidBody> _body;
  std::vector<Collider*> _colliders;
  std::uint64_t _seenVersion = 0;
  int _slot = -1;  // index among the physics world's bodies
  const Transform* _ignoredRoot = nullptr;
};

}  // namespace engine
