/*
 * Wraps one Bullet body and its compound shape behind setters that work both in and out of
 * physics. Going live runs Join, which builds the body, takes over its colliders and ends in
 * UpdateMassProperties, which puts it in the world. Going out runs Leave, which undoes this and
 * saves the velocities for the next Join. Setters store their value in a field and pass it on when
 * there is a body, so a null `_body` is the test for being out of physics. Angular velocity is in
 * degrees here and in radians in Bullet.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/content/TypeBuilder.h"
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bullet::FromBullet;
using bullet::ToBullet;

namespace {

// Bullet damps by a fraction per second; our drag removes drag * v per second, step by step.
btScalar BulletDamping(float drag, float step) {
  if (drag <= 0.0f || step <= 0.0f) return 0;
  // Bullet scales velocity by (1 - damping)^step, so the factor wanted for one step, 1 / (1 + drag
  // * step), is raised to 1 / step. With drag 1 and step 0.02 a step keeps 1/1.02, a second keeps
  // about 0.37, and the damping is about 0.63.
  const float kept = std::pow(1.0f / (1.0f + drag * step), 1.0f / step);
  return btClamped(1.0f - kept, 0.0f, 1.0f);
}
}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

// Returns true when the value must be rejected; NaN and infinity fail the first test. Callers
// check before they store, so a bad value leaves the field and the body as they were.
bool Rigidbody::Refuse(const char* field, float value) const {
  if (std::isfinite(value) && value >= 0.0f) return false;
  Log::Error("Rigidbody on '", gameObject().Name(), "': ", field, " ", value, " must be finite and not negative");
  return true;
}

void Rigidbody::SetMass(float mass) {
  if (Refuse("mass", mass)) return;
  // Bullet reads a mass of zero as a body that cannot be moved, so zero is refused apart from the
  // shared check.
  if (mass == 0.0f) {
    Log::Error("Rigidbody on '", gameObject().Name(), "': mass must be positive; it stays ", _mass);
    return;
  }
  _mass = mass;
  if (_body) UpdateMassProperties();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
  if (_isKinematic == isKinematic) return;
  _isKinematic = isKinematic;
  // The stored mass is not touched by the switch: a kinematic body goes to Bullet with mass 0 and
  // gets `_mass` back when it turns dynamic.
  if (_body) UpdateMassProperties();
}

void Rigidbody::SetUseGravity(bool useGravity) {
  _useGravity = useGravity;
  if (!_body) return;
  // The flag decides whether Bullet hands the body the world's gravity when it is added; the body
  // also holds its own gravity, so that is changed here too. Waking it lets a sleeping body start
  // to fall.
  _body->setFlags(useGravity ? (_body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY)
                             : (_body->getFlags() | BT_DISABLE_WORLD_GRAVITY));
  _body->setGravity(useGravity ? ToBullet(_physics->Gravity()) : btVector3(0, 0, 0));
  _body->activate(true);
}

void Rigidbody::SetDrag(float drag) {
  if (Refuse("drag", drag)) return;
  _drag = drag;
  ApplyDamping();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
  if (Refuse("angular drag", angularDrag)) return;
  _angularDrag = angularDrag;
  ApplyDamping();
}

// Damping depends on the fixed step as well as on drag. Join calls this too, because drag set
// before there was a body has only reached the fields.
void Rigidbody::ApplyDamping() {
  if (!_body) return;
  const float step = _physics->Settings().fixedDeltaTime;
  _body->setDamping(BulletDamping(_drag, step), BulletDamping(_angularDrag, step));
}

Vector3 Rigidbody::Velocity() const { return _body ? FromBullet(_body->getLinearVelocity()) : _velocity; }

void Rigidbody::SetVelocity(const Vector3& velocity) {
  if (!IsFinite(velocity)) {
    Log::Error("Rigidbody on '", gameObject().Name(), "': velocity ", bullet::Describe(velocity), " is not finite");
    return;
  }
  // Stored even while a body exists, but Velocity then reads Bullet's value; the field counts only
  // until Join or after Leave.
  _velocity = velocity;
  if (!_body) return;
  _body->setLinearVelocity(ToBullet(velocity));
  _body->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
  return _body ? FromBullet(_body->getAngularVelocity()) * Mathf::Rad2Deg : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& degreesPerSecond) {
  if (!IsFinite(degreesPerSecond)) {
    Log::Error("Rigidbody on '", gameObject().Name(), "': angular velocity ", bullet::Describe(degreesPerSecond),
               " is not finite");
    return;
  }
  _angularVelocity = degreesPerSecond;
  if (!_body) return;
  _body->setAngularVelocity(ToBullet(degreesPerSecond * Mathf::Deg2Rad));
  _body->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!IsFinite(force)) {
    Log::Error("Rigidbody on '", gameObject().Name(), "': force ", bullet::Describe(force),
               " is not finite; it is ignored");
    return;
  }
  if (!_body || _isKinematic) return;  // kinematic bodies move only with their transform
  const btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::Force:
      _body->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides a force by the mass, so multiplying first cancels it: 3 m/s² on a 2 kg body
      // is applied as 6 N.
      _body->applyCentralForce(f * _mass);
      break;
    case ForceMode::Impulse:
      _body->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      _body->setLinearVelocity(_body->getLinearVelocity() + f);
      break;
  }
  _body->activate(true);
}

bool Rigidbody::IsSleeping() const { return _body && _body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
  if (!_body || _isKinematic) return;
  // Velocities are cleared first, so the body does not take up its old motion when it is woken.
  _body->setLinearVelocity(btVector3(0, 0, 0));
  _body->setAngularVelocity(btVector3(0, 0, 0));
  _body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (_body && !_isKinematic) _body->activate(true);
}

void Rigidbody::OnLiveChanged(bool live) {
  if (live) {
    Join();
  } else {
    Leave();
  }
}

void Rigidbody::Join() {
  _physics = world().GetSystem<PhysicsWorld>();
  if (!_physics) {
    Log::Warning("Rigidbody on '", gameObject().Name(),
                 "': the world has no PhysicsWorld (add one with AddSystem<PhysicsWorld>); the body stays out of "
                 "physics");
    return;
  }
  // No dynamic tree: bodies have few parts, and the tree's own traversal allocates on every ray.
  _compound = std::make_unique<btCompoundShape>(false, 0);
  const btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, _compound.get());
  _body = std::make_unique<btRigidBody>(info);
  _body->setUserPointer(AsUserPointer(*this));
  _body->setUserIndex(static_cast<int>(bullet::Owner::Rigidbody));
  _body->setWorldTransform(btTransform(ToBullet(transform().Rotation()), ToBullet(transform().Position())));
  _body->setInterpolationWorldTransform(_body->getWorldTransform());
  _body->setLinearVelocity(ToBullet(_velocity));
  _body->setAngularVelocity(ToBullet(_angularVelocity * Mathf::Deg2Rad));
  // Must come before the body enters the world, since Bullet assigns world gravity at that moment
  // unless the flag is set.
  if (!_useGravity) _body->setFlags(_body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  ApplyDamping();
  _physics->AddBody(*this);
  _seenVersion = transform().Version();

  // Colliders that went live before this body stand alone; take over the ones that are ours.
  std::vector<Collider*> found;
  GetComponentsInChildren<Collider>(found);
  for (Collider* collider : found) {
    if (!collider->IsInPhysics() || collider->_rigidbody || !collider->JoinsRigidbody()) continue;
    // A collider below a nearer Rigidbody belongs to that one, so only those whose closest body is
    // this one are taken.
    if (collider->GetComponentInParent<Rigidbody>() != this) continue;
    _physics->RemoveStandalone(*collider);
    AttachCollider(*collider);
  }
  // Runs once after the loop, so the inertia is worked out from the complete shape and the body
  // enters the world a single time.
  UpdateMassProperties();
}

void Rigidbody::Leave() {
  // Also covers a Join that found no PhysicsWorld and so made no body.
  if (!_body) return;
  btDiscreteDynamicsWorld& world = _physics->Scene().World();
  // Joints must not outlive the Bullet body they hold; their owner sees the body out of physics
  // and builds them again when it returns.
  while (_body->getNumConstraintRefs() > 0) world.removeConstraint(_body->getConstraintRef(0));
  if (_body->isInWorld()) world.removeRigidBody(_body.get());
  // Read before the body is destroyed, so that the next Join starts with the same motion.
  _velocity = FromBullet(_body->getLinearVelocity());
  _angularVelocity = FromBullet(_body->getAngularVelocity()) * Mathf::Rad2Deg;
  _physics->RemoveBody(*this);
  std::vector<Collider*> colliders;
  // The list is emptied before the colliders are handed back, so `_colliders` no longer names any
  // of them while they are added as standalone.
  colliders.swap(_colliders);
  for (Collider* collider : colliders) {
    collider->_rigidbody = nullptr;
    // Still live (only this body left): it carries on standing alone.
    _physics->AddStandalone(*collider);
  }
  // The body points at the compound shape without owning it, so the body goes first.
  _body.reset();
  _compound.reset();
}

void Rigidbody::AttachCollider(Collider& collider) {
  Vector3 position;
  Quaternion rotation;
  collider.ShapePose(position, rotation);
  const btTransform shapePose(ToBullet(rotation), ToBullet(position));
  // Stores the shape relative to the body: with an unrotated body at x = 5 and a shape at x = 7,
  // the child sits at x = 2. Mass and inertia are not refreshed here; Join does that after its
  // last collider.
  _compound->addChildShape(_body->getWorldTransform().inverse() * shapePose, collider._shape.get());
  collider._rigidbody = this;
  _colliders.push_back(&collider);
}

void Rigidbody::DetachCollider(Collider& collider) {
  _compound->removeChildShape(collider._shape.get());
  std::erase(_colliders, &collider);
  collider._rigidbody = nullptr;
  UpdateMassProperties();
}

void Rigidbody::UpdateMassProperties() {
  btDiscreteDynamicsWorld& world = _physics->Scene().World();
  // Bullet caches a body's mass and shape in its pairs: out and back in refreshes them.
  if (_body->isInWorld()) world.removeRigidBody(_body.get());
  // The body has already been taken out of the world here, so one that loses its last collider
  // stays out until this runs again with a shape.
  if (_compound->getNumChildShapes() == 0) return;  // nothing to collide with until a collider joins
  const btScalar mass = _isKinematic ? 0 : _mass;
  btVector3 inertia(0, 0, 0);
  if (mass > 0) _compound->calculateLocalInertia(mass, inertia);
  _body->setMassProps(mass, inertia);
  // The world-space inertia is derived from the local one just set and from the body's rotation,
  // so it has to be recomputed after it.
  _body->updateInertiaTensor();
  if (_isKinematic) {
    _body->setCollisionFlags(_body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    _body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    _body->setCollisionFlags(_body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Forced, because Bullet's plain setter will not leave DISABLE_DEACTIVATION, the state a
    // kinematic body was put in.
    _body->forceActivationState(ACTIVE_TAG);
  }
  if (_isKinematic) {
    world.addRigidBody(_body.get(), bullet::KinematicCategory, bullet::KinematicMask);
  } else {
    world.addRigidBody(_body.get(), bullet::DynamicCategory, bullet::DynamicMask);
  }
  // With the flag set, adding the body leaves its gravity alone, so any value it already held is
  // cleared here.
  if (!_useGravity) _body->setGravity(btVector3(0, 0, 0));
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
  type.Field("_mass", &Rigidbody::_mass)
      .Field("_isKinematic", &Rigidbody::_isKinematic)
      .Field("_useGravity", &Rigidbody::_useGravity)
      .Field("_drag", &Rigidbody::_drag)
      .Field("_angularDrag", &Rigidbody::_angularDrag);
}

}  // namespace engine
