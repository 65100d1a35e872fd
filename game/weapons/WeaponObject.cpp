/*
 * Holds the state of a weapon in the scene and resolves its shots with a single ray. A shot goes
 * from GetEnemiesToDamage through CastShot and Cast to the physics system, and IsReachable filters
 * the actor that comes back. Equip and Unequip set the holder, which DealDamage passes on as the
 * attacker and ActorsAround asks for nearby enemies.
 */
#include "game/weapons/WeaponObject.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/actors/EntityBehaviour.h"
#include "game/actors/EntityStats.h"
#include "game/weapons/ShootingBehaviour.h"
#include "game/weapons/WeaponData.h"

using namespace engine;

void WeaponObject::Describe(TypeBuilder<WeaponObject>& type) {
  type.Field("_data", &WeaponObject::_data).Field("_shootPoint", &WeaponObject::_shootPoint);
}

void WeaponObject::Awake() {
  if (!_data) Log::Error("Weapon '", gameObject().Name(), "' has no _data; it deals no damage");
}

const WeaponData& WeaponObject::Data() const {
  // One default object shared by all weapons without data, so callers such as HitDamage need no
  // null check and the returned reference stays valid.
  static const WeaponData neutral;
  return _data ? *_data : neutral;
}

Transform& WeaponObject::ShootPoint() const {
  Transform* muzzle = _shootPoint.Get();
  return muzzle ? *muzzle : transform();
}

UsableWeapon WeaponObject::Weapon() const { return Data().Name(); }

void WeaponObject::Equip(EntityBehaviour& owner, ShootingBehaviour& shooting) {
  _owner = &owner;
  _shooting = &shooting;
}

void WeaponObject::Unequip() {
  _owner = nullptr;
  _shooting = nullptr;
}

void WeaponObject::Shoot() { OnShoot.Invoke(); }

void WeaponObject::TriggerPreShoot(const ::ShootResult& result) {
  // Stored before the event fires, so listeners that read the field see this shot and not the one
  // before it.
  ShootResult = result;
  OnPreShoot.Invoke();
}

bool WeaponObject::GetEnemiesToDamage(const Vector3& startPoint, const Vector3& direction, std::uint32_t shootingMask,
                                      ::ShootResult& result, std::vector<EntityBehaviour*>& enemies) {
  enemies.clear();
  EntityBehaviour* actor = CastShot(startPoint, direction, shootingMask, result);
  if (!IsReachable(actor)) {
    // Only the name of the actor is dropped. The end point stays where the ray stopped, so a shot
    // into a dead actor still ends on it.
    result.HittedObject = nullptr;
    return false;
  }
  enemies.push_back(actor);
  return true;
}

float WeaponObject::HitDamage() const { return Data().Damage() * Data().DamageMultiplier(); }

void WeaponObject::DealDamage(EntityBehaviour& target, float damage) const {
  target.TakeDamage(AttackInfo(damage, _owner, false));
}

EntityBehaviour* WeaponObject::ActorOn(const RaycastHit& hit) {
  return hit.transform ? hit.transform->gameObject().GetComponent<EntityBehaviour>() : nullptr;
}

bool WeaponObject::IsReachable(const EntityBehaviour* actor) const {
  // The null test comes first because CastShot returns null on a miss. An actor without stats
  // counts as unreachable.
  return actor && &actor->gameObject() != &gameObject() && actor->Stats() && !actor->Stats()->IsDead();
}

EntityBehaviour* WeaponObject::CastShot(const Vector3& startPoint, const Vector3& direction, std::uint32_t mask,
                                        ::ShootResult& result) const {
  RaycastHit hit;
  if (!Cast(startPoint, direction, ShotRange, mask, hit)) {
    result = ::ShootResult(startPoint, direction, startPoint, nullptr);
    return nullptr;
  }
  EntityBehaviour* actor = ActorOn(hit);
  result = ::ShootResult(startPoint, direction, hit.point, actor);
  return actor;
}

bool WeaponObject::Cast(const Vector3& origin, const Vector3& direction, float range, std::uint32_t mask,
                        RaycastHit& hit) const {
  PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
  return physics && physics->Raycast(origin, direction, hit, range, mask);
}

void WeaponObject::ActorsAround(const Vector3& centre, float radius, std::uint32_t mask,
                                std::vector<EntityBehaviour*>& out) const {
  // Cleared before the owner is looked up, so an unequipped weapon gives an empty list and not the
  // caller's old entries.
  out.clear();
  if (const EntityBehaviour* owner = _owner.Get()) owner->GetEnemiesAround(centre, radius, mask, out);
}
