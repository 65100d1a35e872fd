/*
 * Steers the projectile through a copy of the weapon's chain taken in Initialize, so a later shot
 * does not alter a flight under way. Move consumes that list from the front while _targetPoint
 * names the link being approached; a null _targetPoint sends the bolt to Result.EndPoint.
 * PlayShockFX reads the same two values, which is why Move calls it before advancing to the next
 * link.
 */
#include "game/weapons/TeslaProjectile.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/actors/EntityBehaviour.h"
#include "game/weapons/EffectPools.h"
#include "game/weapons/TeslaWeaponObject.h"

using namespace engine;

namespace {

float FlatDistance(const Vector3& a, const Vector3& b) { return Distance(Vector3{a.x, 0.0f, a.z}, Vector3{b.x, 0.0f, b.z}); }

}  // namespace

void TeslaProjectile::Describe(TypeBuilder<TeslaProjectile>& type) {
  type.Base<ProjectileBehaviour>().Field("_shockFX", &TeslaProjectile::_shockFX);
}

void TeslaProjectile::Awake() {
  _tesla = world().FindObjectOfType<TeslaWeaponObject>(true);
  EffectPools::Ensure(_shockFX, ShockPoolSize);
  OnEnd.Add(this, &TeslaProjectile::PlayShockFX);
}

void TeslaProjectile::OnDestroy() { OnEnd.Remove(this, &TeslaProjectile::PlayShockFX); }

void TeslaProjectile::Initialize(const ::ShootResult& result) {
  ProjectileBehaviour::Initialize(result);
  _targetPoint = nullptr;
  _targets.clear();
  if (const TeslaWeaponObject* tesla = _tesla.Get()) _targets = tesla->ChainTargets;
  // A chain of one is just the struck actor, so _targetPoint stays null and the bolt flies
  // straight to the shot's own EndPoint.
  if (_targets.size() < 2) return;
  if (const EntityBehaviour* last = _targets.back().Get()) Result.EndPoint = last->transform().Position();
  _targetPoint = _targets.front();
}

void TeslaProjectile::Move() {
  const EntityBehaviour* link = _targetPoint.Get();
  const Vector3 destination = link ? link->transform().Position() : Result.EndPoint;
  if (link && FlatDistance(transform().Position(), destination) < ArrivalDistance) {
    PlayShockFX(*this);
    // With links A, B, C: reaching A leaves B, C and aims at B; reaching C, the last one, clears
    // _targetPoint.
    if (_targets.size() > 1) {
      std::erase(_targets, _targetPoint);
      _targetPoint = _targets.front();
    } else {
      _targetPoint = nullptr;
    }
  }
  Approach(destination);
}

void TeslaProjectile::PlayShockFX(ProjectileBehaviour& /*projectile*/) {
  EntityBehaviour* link = _targetPoint.Get();
  GameObject* shock = EffectPools::Spawn(_shockFX, link ? link->transform().Position() : Result.EndPoint);
  if (shock) shock->transform().SetParent(link ? &link->transform() : nullptr, true);
}
