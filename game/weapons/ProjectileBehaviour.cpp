/*
 * Flies a projectile through a shot whose outcome is already known. Initialize stores the result
 * and starts the flight, then LateUpdate moves it each frame until it is near TargetPoint(), where
 * it ends once and stays idle until the next Initialize. Subclasses change the flight through the
 * virtual Move, TargetPoint and HandleParticleEnd.
 */
#include "game/weapons/ProjectileBehaviour.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "game/actors/EntityBehaviour.h"
#include "game/actors/EntityStats.h"
#include "game/weapons/EffectPools.h"

using namespace engine;

namespace {

float FlatDistance(const Vector3& a, const Vector3& b) { return Distance(Vector3{a.x, 0.0f, a.z}, Vector3{b.x, 0.0f, b.z}); }

}  // namespace

void ProjectileBehaviour::Describe(TypeBuilder<ProjectileBehaviour>& type) {
  type.Field("MoveSpeed", &ProjectileBehaviour::MoveSpeed)
      .Field("PlayHitFX", &ProjectileBehaviour::PlayHitFX)
      .Field("DisableOnEnd", &ProjectileBehaviour::DisableOnEnd)
      .Field("InterpolatedMovement", &ProjectileBehaviour::InterpolatedMovement);
}

void ProjectileBehaviour::Initialize(const ::ShootResult& result) {
  Result = result;
  transform().SetPosition(result.StartPoint);
  _finished = false;
  // Fired last, so listeners find the result stored and the projectile at its start, already in
  // flight.
  OnStart.Invoke(*this);
}

void ProjectileBehaviour::Move() {
  if (InterpolatedMovement) {
    Approach(Result.EndPoint);
  } else {
    transform().SetPosition(MoveTowards(transform().Position(), Result.EndPoint, MoveSpeed * Time().DeltaTime()));
  }
  // A zero direction gives nothing to look along, so the projectile then keeps its rotation.
  if (SqrMagnitude(Result.Direction) > VectorEpsilon * VectorEpsilon) {
    transform().SetRotation(RotateTowards(transform().Rotation(), LookRotation(Result.Direction), TurnLimit));
  }
}

void ProjectileBehaviour::Approach(const Vector3& destination) {
  // At MoveSpeed 10 and a 0.02 s frame the share is 0.2, so 5 m of remaining way become 4 m. The
  // cap at 1 keeps a frame longer than 0.1 s from overshooting. Below the cap the way only shrinks
  // and is never used up, which is why arrival is tested against a distance.
  const float share = std::min(MoveSpeed * Time().DeltaTime(), 1.0f);
  transform().SetPosition(Lerp(transform().Position(), destination, share));
}

void ProjectileBehaviour::PlayHitParticles(GameObject& particles) const {
  // Detached first, so that the effect neither moves with a former parent nor vanishes when that
  // is switched off.
  particles.transform().SetParent(nullptr, true);
  particles.transform().SetPositionAndRotation(Result.EndPoint, LookRotation(-Result.Direction));
}

void ProjectileBehaviour::LateUpdate() {
  if (_finished) return;
  Move();
  if (FlatDistance(transform().Position(), TargetPoint()) >= ArrivalDistance) return;
  const EntityBehaviour* actor = Result.HittedObject.Get();
  if (PlayHitFX && actor && actor->Stats() && actor->Stats()->Type() != EntityType::Destroyable) {
    if (GameObject* blood = EffectPools::SpawnBlood(transform().Position())) PlayHitParticles(*blood);
  }
  // Set before the end handlers run, so Finished() already answers true inside them.
  _finished = true;
  HandleParticleEnd();
  OnEnd.Invoke(*this);
  if (DisableOnEnd) gameObject().SetActive(false);
}
