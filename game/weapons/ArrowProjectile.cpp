/*
 * Ties a projectile to the actor it hit. Initialize starts listening for that actor's death, and
 * HandleParticleEnd parents the arrow to the actor and starts the delayed blood. StopFollowing
 * runs on a new Initialize, on the target's death and on destruction, so at most one actor is
 * listened to at a time.
 */
#include "game/weapons/ArrowProjectile.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "game/actors/EntityBehaviour.h"
#include "game/actors/EntityStats.h"
#include "game/weapons/ActorBounds.h"
#include "game/weapons/EffectPools.h"

using namespace engine;

void ArrowProjectile::Describe(TypeBuilder<ArrowProjectile>& type) { type.Base<ProjectileBehaviour>(); }

void ArrowProjectile::Initialize(const ::ShootResult& result) {
  // Without this a reused arrow would still report the death of its previous target.
  StopFollowing();
  if (const EntityBehaviour* actor = result.HittedObject.Get(); actor && actor->Stats()) {
    _targetStats = actor->Stats();
    _targetStats->OnDied.Add(this, &ArrowProjectile::HandleDeath);
  }
  ProjectileBehaviour::Initialize(result);
}

void ArrowProjectile::HandleParticleEnd() {
  EntityBehaviour* actor = Result.HittedObject.Get();
  // A shot that hit no actor passes null, which frees the arrow from any parent it had.
  transform().SetParent(actor ? &actor->transform() : nullptr, true);
  if (!actor) return;
  const Vector3 at = actor->transform().Position();
  transform().SetPosition(at + (Result.EndPoint - at) * ActorBounds::Radius(*actor) * StickDepth);
  if (gameObject().ActiveInHierarchy()) StartRoutine(PlayBloodFX(&actor->transform()));
  OnHitEntity.Invoke();
}

void ArrowProjectile::HandleDeath() {
  // Dropped before the event is raised, so a listener that launches the arrow again does not lose
  // its new target.
  StopFollowing();
  OnEnemyDead.Invoke();
}

void ArrowProjectile::OnDestroy() {
  StopFollowing();
  ProjectileBehaviour::OnDestroy();
}

void ArrowProjectile::StopFollowing() {
  if (EntityStats* stats = _targetStats.Get()) stats->OnDied.Remove(this, &ArrowProjectile::HandleDeath);
  _targetStats = nullptr;
}

Routine ArrowProjectile::PlayBloodFX(Ref<Transform> target) {
  co_await WaitForSeconds(BleedDelay);
  const Transform* bleeding = target.Get();
  // The actor may have been destroyed during the wait, so the reference is looked up only
  // afterwards.
  if (!bleeding) co_return;
  if (GameObject* blood = EffectPools::SpawnBlood(bleeding->Position())) {
    blood->transform().SetRotation(LookRotation(bleeding->Forward()));
    blood->transform().SetParent(nullptr, true);
  }
}
