/*
 * Fires a centre bolt and two side bolts turned by the spread angle, then sets off a blast for
 * each after a delay. The centre bolt is only reported to the caller, while the side bolts deal
 * their hit damage and are launched here. The centre cast comes first because it sets the start
 * point and direction that ShootAdditional reads. If it hits nothing, there are no side bolts and
 * no blasts.
 */
#include "game/weapons/CrossbowWeaponObject.h"

#include "engine/content/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/RaycastHit.h"
#include "game/actors/EntityBehaviour.h"
#include "game/weapons/EffectPools.h"
#include "game/weapons/WeaponData.h"

using namespace engine;

void CrossbowWeaponObject::Describe(TypeBuilder<CrossbowWeaponObject>& type) {
  type.Base<WeaponObject>()
      .Field("_spreadAngle", &CrossbowWeaponObject::_spreadAngle)
      .Field("_explousionDamage", &CrossbowWeaponObject::_explousionDamage)
      .Field("_explousionDeley", &CrossbowWeaponObject::_explousionDeley)
      .Field("_explousionRadius", &CrossbowWeaponObject::_explousionRadius)
      .Field("_explousionMask", &CrossbowWeaponObject::_explousionMask)
      .Field("_explousionFX", &CrossbowWeaponObject::_explousionFX);
}

void CrossbowWeaponObject::Start() { EffectPools::Ensure(_explousionFX, BlastPoolSize); }

bool CrossbowWeaponObject::GetEnemiesToDamage(const Vector3& startPoint, const Vector3& direction,
                                              std::uint32_t shootingMask, ::ShootResult& result,
                                              std::vector<EntityBehaviour*>& enemies) {
  enemies.clear();
  const Vector3 holder = _owner ? _owner->transform().Position() : startPoint;
  // The cast starts on the holder's own vertical line, at the height of the shot, so an actor
  // standing between the holder and startPoint is still in its path.
  _newStartPoint = Vector3{holder.x, startPoint.y, holder.z};
  // Keeps the aim on the same far point after the start has moved: with the holder at x 0,
  // startPoint at x 1 and a direction of 10 along x, the new direction is 11 long.
  _newDirection = startPoint + direction - _newStartPoint;
  RaycastHit hit;
  if (!Cast(_newStartPoint, _newDirection, ShotRange, shootingMask, hit)) {
    result = ::ShootResult(startPoint, direction, startPoint, nullptr);
    return false;
  }
  EntityBehaviour* actor = ActorOn(hit);
  const ::ShootResult main(startPoint, direction, hit.point, actor);
  // The side bolts are cast and launched while this argument is being built; only the blasts wait.
  // The array is passed by value, so it outlives this call.
  StartRoutine(DamageDelayed({main, ShootAdditional(main, shootingMask, _spreadAngle),
                              ShootAdditional(main, shootingMask, -_spreadAngle)}));
  // An unreachable actor is withheld from the caller, but the copy in main still names it, so its
  // blast is centred on it.
  const bool reachable = IsReachable(actor);
  result = ::ShootResult(startPoint, direction, hit.point, reachable ? actor : nullptr);
  if (reachable) enemies.push_back(actor);
  return reachable;
}

::ShootResult CrossbowWeaponObject::ShootAdditional(const ::ShootResult& result, std::uint32_t shootingMask,
                                                    float angle) {
  const Vector3 direction = AngleAxis(angle, Vectors::Up) * _newDirection;
  RaycastHit hit;
  EntityBehaviour* actor = nullptr;
  // Where the bolt ends if the cast below finds nothing.
  Vector3 end = _newStartPoint + Normalize(direction) * SideBoltMissDistance;
  if (Cast(_newStartPoint, direction, SideBoltRange, shootingMask, hit)) {
    actor = ActorOn(hit);
    if (actor) DealDamage(*actor, HitDamage());
    end = hit.point;
  }
  // The direction is scaled to the flight's length, so start plus direction gives the end point.
  // The member is filled before Shoot, which takes no arguments.
  ShootResult = ::ShootResult(result.StartPoint, Normalize(direction) * Distance(_newStartPoint, end), end, actor);
  Shoot();
  return ShootResult;
}

Routine CrossbowWeaponObject::DamageDelayed(std::array<::ShootResult, 3> targets) {
  co_await WaitForSeconds(_explousionDeley);
  const float damage = _explousionDamage * Data().DamageMultiplier();
  for (const ::ShootResult& bolt : targets) {
    const EntityBehaviour* stuck = bolt.HittedObject.Get();
    // The blast follows an actor that moved during the delay, and falls back to the hit point if
    // there is none or it is gone.
    const Vector3 centre = stuck ? stuck->transform().Position() : bolt.EndPoint;
    EffectPools::Spawn(_explousionFX, centre);
    ActorsAround(centre, _explousionRadius, _explousionMask.Value(), _blasted);
    // Blasts are dealt one after another, so an actor in reach of two takes damage from both.
    for (EntityBehaviour* actor : _blasted) DealDamage(*actor, damage);
  }
}
