/*
 * Spawns a pooled burst where this object stands when its entity dies. Start finds the entity,
 * subscribes to its death and asks the effect pool for room; OnDestroy unsubscribes.
 */
#include "game/effects/DeathParticlesBehaviour.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "game/actors/EntityStats.h"
#include "game/core/ObjectPooler.h"
#include "game/effects/EffectPool.h"

using namespace engine;

void DeathParticlesBehaviour::Describe(TypeBuilder<DeathParticlesBehaviour>& type) {
  type.Field("_stats", &DeathParticlesBehaviour::_stats).Field("_deathParticles", &DeathParticlesBehaviour::_deathParticles);
}

void DeathParticlesBehaviour::Start() {
  // An authored reference wins; the search through the parents only fills an empty one.
  if (!_stats) _stats = GetComponentInParent<EntityStats>();
  if (EntityStats* stats = _stats.Get()) stats->OnDied.Add(this, &DeathParticlesBehaviour::HandleDeath);
  // Called once by each of these behaviours, so the requests to the pool keep pace with their
  // number.
  EffectPool::GrowByOne(_deathParticles);
}

void DeathParticlesBehaviour::OnDestroy() {
  if (EntityStats* stats = _stats.Get()) stats->OnDied.Remove(this, &DeathParticlesBehaviour::HandleDeath);
}

void DeathParticlesBehaviour::HandleDeath() {
  ObjectPooler* pooler = ObjectPooler::Instance();
  if (!pooler || !_deathParticles) return;
  GameObject* burst = pooler->SpawnObjectFromPool(_deathParticles.Name(), transform().Position(), QuaternionIdentity);
  // The burst is spawned unrotated, then turned to face the way the entity faced. _stats is used
  // directly because this handler is called by that entity's own event.
  if (burst) burst->transform().SetRotation(LookRotation(_stats->transform().Forward()));
}
