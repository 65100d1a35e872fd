/*
 * Takes a collider into its world's physics when it goes live and out again when it stops. Join
 * builds the shape and hands it to a live Rigidbody at or above the object, or else to the
 * PhysicsWorld as a stand-alone object; Leave undoes whichever of the two was done. The setters
 * end in Rebuild, a Leave followed by a Join, so a changed value takes effect through a newly
 * built shape.
 */
#include "engine/physics/Collider.h"

#include "engine/content/TypeBuilder.h"
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
std::uint64_t NextSerialNumber() {
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace

Collider::Collider() : _serialNumber(NextSerialNumber()) {}

Collider::~Collider() = default;

void Collider::SetIsTrigger(bool isTrigger) {
  if (_isTrigger == isTrigger) return;
  _isTrigger = isTrigger;
  Rebuild();
}

void Collider::SetCenter(const Vector3& center) {
  if (!IsFinite(center)) {
    Log::Error(TypeName(), " on '", gameObject().Name(), "': centre ", bullet::Describe(center),
               " is not finite; it stays ", bullet::Describe(_center));
    return;
  }
  _center = center;
  Rebuild();
}

void Collider::ShapePose(Vector3& position, Quaternion& rotation) const {
  const Transform& t = transform();
  position = t.TransformPoint(_center);
  rotation = t.Rotation() * ShapeRotation();
}

void Collider::OnLiveChanged(bool live) {
  if (live) {
    Join();
  } else {
    Leave();
  }
}

void Collider::Rebuild() {
  // A collider that is not live has nothing to update; its next Join reads the new values.
  if (!IsLive()) return;
  Leave();
  Join();
}

void Collider::Join() {
  _physics = world().GetSystem<PhysicsWorld>();
  if (!_physics) {
    Log::Warning(TypeName(), " on '", gameObject().Name(),
                 "': the world has no PhysicsWorld (add one with AddSystem<PhysicsWorld>); the collider stays out "
                 "of physics");
    return;
  }
  // SyncToBullet compares this with the current scale to tell a resize, which needs a new shape,
  // from a plain move.
  _builtScale = transform().LossyScale();
  std::string error;
  _shape = CreateShape(_builtScale, error);
  if (!_shape) {
    Log::Error(TypeName(), " on '", gameObject().Name(), "': ", error, "; the collider stays out of physics");
    return;
  }
  // Inside a rigid body's compound this pointer is what leads from a part back to its collider.
  _shape->setUserPointer(AsUserPointer(*this));
  Rigidbody* body = JoinsRigidbody() ? GetComponentInParent<Rigidbody>() : nullptr;
  if (body && body->IsInPhysics()) {
    body->AttachCollider(*this);
    // A body without colliders waits outside Bullet's world; its first collider brings it in.
    body->UpdateMassProperties();
  } else {
    _physics->AddStandalone(*this);
  }
}

void Collider::Leave() {
  if (!_shape) return;
  // Goes by where the collider is now, not by JoinsRigidbody, whose answer may already differ:
  // SetIsTrigger flips the flag before it rebuilds.
  if (_rigidbody) {
    _rigidbody->DetachCollider(*this);
  } else {
    _physics->RemoveStandalone(*this);
  }
  // Comes last because the stand-alone collision object holds a raw pointer to the shape until it
  // is removed.
  _shape.reset();
}

void Collider::Describe(TypeBuilder<Collider>& type) {
  type.Field("_center", &Collider::_center, FieldRange::Distance).Field("_isTrigger", &Collider::_isTrigger);
}

}  // namespace engine
