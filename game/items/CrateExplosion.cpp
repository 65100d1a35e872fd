/*
 * Throws the pieces of a broken crate apart with impulses and spin. Awake gathers the bodies, and
 * Explode, called from content or by Start, launches a routine that throws them a frame later and,
 * if so authored, destroys the crate after a delay. Bodies added below the crate after Awake are
 * not thrown.
 */
#include "game/items/CrateExplosion.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

void CrateExplosion::Awake() {
  std::vector<Rigidbody*> bodies;
  gameObject().GetComponentsInChildren(bodies, true);
  _rigidbodies.assign(bodies.begin(), bodies.end());
}

void CrateExplosion::Start() {
  if (_explodeOnStart) Explode();
}

void CrateExplosion::Explode() { StartRoutine(Remove()); }

Routine CrateExplosion::Remove() {
  co_await NextFrame();
  for (const Ref<Rigidbody>& body : _rigidbodies) {
    // A piece may be destroyed between Awake and the blast, so each reference is resolved again
    // here.
    if (Rigidbody* piece = body.Get()) Throw(*piece);
  }
  co_await WaitForSeconds(_disableTime);
  if (_destroyOnFinish) world().Destroy(gameObject());
  co_await NextFrame();
}

void CrateExplosion::Throw(Rigidbody& body) const {
  // A kinematic body ignores forces, so this must come before the impulse.
  body.SetIsKinematic(false);
  // The blast's centre sits below the crate, so the pieces fly up as well as out; the push falls
  // off linearly to nothing at _radius.
  const Vector3 centre = transform().Position() - Vector3(0.0f, UpwardsModifier, 0.0f);
  const Vector3 away = body.transform().Position() - centre;
  const float distance = Magnitude(away);
  // With force 30 and radius 2, a piece at the crate's own position is 1 m from the centre and
  // gets 30 * (1 - 1/2) = 15, straight up. Pieces at or beyond the radius get no push but still
  // fall and spin.
  if (distance < _radius) {
    const Vector3 direction = distance > 0.0f ? away / distance : Vector3(0.0f, 1.0f, 0.0f);
    body.AddForce(direction * (_force * (1.0f - distance / _radius)), ForceMode::Impulse);
  }
  // The engine has no torque: the spin an angular impulse gives a body of unit inertia.
  auto spin = [this, &body] { return _torqueForce * Random::Range(MinTorqueShare, 1.0f) / body.Mass() * Mathf::Rad2Deg; };
  const float x = spin();
  const float y = spin();
  const float z = spin();
  body.SetAngularVelocity({x, y, z});
}

void CrateExplosion::Describe(TypeBuilder<CrateExplosion>& type) {
  type.Field("_force", &CrateExplosion::_force)
      .Field("_radius", &CrateExplosion::_radius, FieldRange::Distance)
      .Field("_torqueForce", &CrateExplosion::_torqueForce)
      .Field("_disableTime", &CrateExplosion::_disableTime)
      .Field("_explodeOnStart", &CrateExplosion::_explodeOnStart)
      .Field("_destroyOnFinish", &CrateExplosion::_destroyOnFinish)
      .Operation("Explode", &CrateExplosion::Explode);
}
