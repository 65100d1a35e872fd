/*
 * Answers an actor's death by casting a ray down and laying a pooled decal where it hits. Start
 * looks for the stats on a parent when none are authored, then subscribes to the death event;
 * OnDestroy drops that subscription.
 */
#include "game/effects/EntityBloodDecals.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/actors/EntityStats.h"
#include "game/core/GameConstants.h"
#include "game/core/ObjectPooler.h"
#include "game/effects/EffectPool.h"

using namespace engine;

void EntityBloodDecals::Describe(TypeBuilder<EntityBloodDecals>& type) {
  type.Field("_stats", &EntityBloodDecals::_stats)
      .Field("_decal", &EntityBloodDecals::_decal)
      .Field("_offsetHeight", &EntityBloodDecals::_offsetHeight);
}

void EntityBloodDecals::Start() {
  if (!_stats) _stats = GetComponentInParent<EntityStats>();
  if (EntityStats* stats = _stats.Get()) stats->OnDied.Add(this, &EntityBloodDecals::HandleDeath);
  // Done at start rather than at death, so the copy is already in the pool when HandleDeath asks
  // for one.
  EffectPool::GrowByOne(_decal);
}

void EntityBloodDecals::OnDestroy() {
  if (EntityStats* stats = _stats.Get()) stats->OnDied.Remove(this, &EntityBloodDecals::HandleDeath);
}

void EntityBloodDecals::HandleDeath() {
  PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
  ObjectPooler* pooler = ObjectPooler::Instance();
  if (!physics || !pooler || !_decal) return;
  RaycastHit hit;
  // The layer's index becomes a one-bit mask: index 3, for example, would give 8.
  const std::uint32_t solid = 1u << GameConstants::SolidLayerIndex;
  if (!physics->Raycast(transform().Position(), Vectors::Down, hit, MaxDistance, solid, QueryTriggerInteraction::Ignore)) {
    return;
  }
  // This pose is provisional; the lifted and turned one is set below, once the pool has really
  // given an object.
  GameObject* decal = pooler->SpawnObjectFromPool(_decal.Name(), hit.point, QuaternionIdentity);
  if (!decal) return;
  // Facing into the surface, so the decal lies on slopes and walls as it does on flat ground.
  decal->transform().SetPositionAndRotation(hit.point + Vectors::Up * _offsetHeight, LookRotation(-hit.normal, Vectors::Forward));
}
