#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/items/UsableWeapon.h"
#include "game/weapons/ShootResult.h"

namespace engine {
class PhysicsWorld;
class Transform;
struct RaycastHit;
template <class T>
class TypeBuilder;
}  // namespace engine

class EntityBehaviour;
class ShootingBehaviour;
class WeaponData;

// A weapon in the scene (the gun or bat a character holds): its description, its muzzle, the one
// holder it is equipped to, which actors one shot reaches, and the events effects and sounds
// follow. Damage is the caller's business. The beam, crossbow, lightning and rocket weapons override GetEnemiesToDamage.
class WeaponObject : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<WeaponObject>& type);

  // How far a plain weapon's ray reaches (m).
  static constexpr float ShotRange = 25.0f;

  engine::Event<> OnShoot;
  engine::Event<> OnPreShoot;
  ::ShootResult ShootResult;

  EntityBehaviour* Owner() const { return _owner.Get(); }
  ShootingBehaviour* Shooting() const { return _shooting.Get(); }
  // A weapon authored without data reads as neutral data (all figures 0), after an error at
  // creation.
  const WeaponData& Data() const;
  // The muzzle; the weapon's own transform when none is authored.
  engine::Transform& ShootPoint() const;
  UsableWeapon Weapon() const;

  void Equip(EntityBehaviour& owner, ShootingBehaviour& shooting);
  void Unequip();

  void Awake() override;

  // Fires OnShoot.
  void Shoot();
  // Stores the announced result, then fires OnPreShoot.
  virtual void TriggerPreShoot(const ::ShootResult& result);
  // Which actors one shot from `startPoint` along `direction` (not normalised) on `shootingMask`
  // reaches. Fills `result` and `enemies` (cleared first); false when the shot reaches no actor to
  // damage. A plain weapon casts one ray of ShotRange and reaches the living actor it hits first,
  // unless that is this weapon's own object; its end point is the point hit, or the start point
  // when nothing was hit.
  virtual bool GetEnemiesToDamage(const engine::Vector3& startPoint, const engine::Vector3& direction,
                                  std::uint32_t shootingMask, ::ShootResult& result,
                                  std::vector<EntityBehaviour*>& enemies);

 protected:
  // One ordinary hit: the data's Damage times its upgrade multiplier.
  float HitDamage() const;
  // Damage the weapon deals by itself (blasts, side bolts, chain links, the sweep): from the owner,
  // never critical.
  void DealDamage(EntityBehaviour& target, float damage) const;
  // The actor on the transform a ray hit, or null.
  static EntityBehaviour* ActorOn(const engine::RaycastHit& hit);
  // An actor a shot may list for the caller's damage: alive and not this weapon's own object.
  bool IsReachable(const EntityBehaviour* actor) const;
  // Casts the shot's one ray of ShotRange and fills `result`: it ends at the point hit, or at the
  // start point on a miss, and names the actor struck. That actor, or null.
  EntityBehaviour* CastShot(const engine::Vector3& startPoint, const engine::Vector3& direction, std::uint32_t mask,
                            ::ShootResult& result) const;
  // The first hit of a ray on `mask` within `range`; false without physics or a hit.
  bool Cast(const engine::Vector3& origin, const engine::Vector3& direction, float range, std::uint32_t mask,
            engine::RaycastHit& hit) const;
  // The actors around `centre` as the owner finds them; none without an owner.
  void ActorsAround(const engine::Vector3& centre, float radius, std::uint32_t mask,
                    std::vector<EntityBehaviour*>& out) const;

  std::shared_ptr<const WeaponData> _data;
  engine::Ref<engine::Transform> _shootPoint;
  engine::Ref<EntityBehaviour> _owner;
  engine::Ref<ShootingBehaviour> _shooting;
};
