/*
 * Bends the shot by distance, casts it, and applies the blast itself while deciding what was hit.
 * The list handed back holds only the actor struck directly, whose full hit is left to the caller;
 * those hurt by the blast are dealt with here and not reported. The collider and actor buffers are
 * members refilled by each blast, so their contents last only until the next one.
 */
#include "game/weapons/RocketWeaponObject.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "game/actors/EntityBehaviour.h"
#include "game/core/GameConstants.h"
#include "game/weapons/ActorBounds.h"
#include "game/weapons/WeaponData.h"

using namespace engine;

namespace {

constexpr float ScatterRoll = 100.0f;  // the scatter is drawn in hundredths

}  // namespace

void RocketWeaponObject::Describe(TypeBuilder<RocketWeaponObject>& type) {
  type.Base<WeaponObject>()
      .Field("_explodeDamageCurve", &RocketWeaponObject::_explodeDamageCurve)
      .Field("_spreadStartDistance", &RocketWeaponObject::_spreadStartDistance)
      .Field("_explodingRadius", &RocketWeaponObject::_explodingRadius);
}

bool RocketWeaponObject::GetEnemiesToDamage(const Vector3& startPoint, const Vector3& direction,
                                            std::uint32_t shootingMask, ::ShootResult& result,
                                            std::vector<EntityBehaviour*>& enemies) {
  enemies.clear();
  const Vector3 scattered = GetShootDirection(startPoint, direction);
  RaycastHit hit;
  if (!Cast(startPoint, scattered, ShotRange, shootingMask, hit)) {
    // Normalised because the direction's length stands for the distance to the aimed point;
    // unscaled, the end would lie far past the reach.
    const Vector3 end = startPoint + Normalize(scattered) * ShotRange;
    ApplyDamageAround(end, 1.0f);
    result = ::ShootResult(startPoint, scattered, end, nullptr);
    return false;
  }
  if (EntityBehaviour* actor = ActorOn(hit)) {
    ApplyDamageAround(hit.point, DirectHitBlast);
    if (IsReachable(actor)) {
      result = ::ShootResult(startPoint, scattered, hit.point, actor);
      enemies.push_back(actor);
      return true;
    }
  }
  ApplyDamageAround(hit.point, 1.0f);
  result = ::ShootResult(startPoint, scattered, hit.point, nullptr);
  return false;
}

Vector3 RocketWeaponObject::GetShootDirection(const Vector3& startPoint, const Vector3& direction) const {
  // The length of `direction` is taken as the distance to the target, so callers must not
  // normalise it. With the spread starting at 4 m and a reach of 14 m, a target 9 m away gives t =
  // 0.5.
  const float t = Mathf::Clamp01(Mathf::InverseLerp(_spreadStartDistance, Data().AttackRadius(), Magnitude(direction)));
  const EntityBehaviour* target = _owner ? _owner->Target() : nullptr;
  // The scatter is laid around the target's feet, so without a target there is no centre for it
  // and the shot keeps its direction.
  if (t < MinSpread || !target) return direction;
  // Metres for one hundredth of scatter. With t = 0.5 and a radius of 4 m this is 0.5 × 4 × 0.75 /
  // 100 = 0.015, so a roll of 100 shifts the aim by 1.5 m. X and z are rolled apart, which spreads
  // the shots over a square and not a circle.
  const float step = t * _explodingRadius * ScatterShare / ScatterRoll;
  const Vector3 at = target->transform().Position();
  const Vector3 ground{at.x + Random::Range(-ScatterRoll, ScatterRoll) * step, ActorBounds::Bottom(*target),
                       at.z + Random::Range(-ScatterRoll, ScatterRoll) * step};
  return ground - startPoint;
}

void RocketWeaponObject::ApplyDamageAround(const Vector3& position, float multiplier) {
  GetEnemiesAround(position, _explodingRadius, GameConstants::EnemyMask(), _blasted);
  const float damage = HitDamage() * multiplier;
  for (EntityBehaviour* actor : _blasted) {
    // The ends are given in reverse so that nearness is 1 at the centre and 0 at the rim: 1 m away
    // with a radius of 4 m gives 0.75. The distance runs to the actor's position, not to the
    // surface of its collider.
    const float nearness = Mathf::InverseLerp(_explodingRadius, 0.0f, Distance(actor->transform().Position(), position));
    DealDamage(*actor, _explodeDamageCurve.Evaluate(nearness) * damage);
  }
}

void RocketWeaponObject::GetEnemiesAround(const Vector3& centre, float radius, std::uint32_t mask,
                                          std::vector<EntityBehaviour*>& out) {
  // Emptied before the physics check, so a world without physics yields no actors instead of those
  // of the last blast.
  out.clear();
  PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
  if (!physics) return;
  physics->OverlapSphere(centre, radius, _colliders, mask);
  for (const Collider* collider : _colliders) {
    auto* actor = collider->gameObject().GetComponent<EntityBehaviour>();
    if (actor && &actor->gameObject() != &gameObject()) out.push_back(actor);
  }
}
