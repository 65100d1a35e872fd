#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/core/AuthoredLayerMask.h"
#include "game/weapons/ShootResult.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class EntityBehaviour;
class WeaponObject;

// The shooting side of a character (the player, the ranged ally): the equipped weapon, the layers
// its shots hit and the fire delay. After a delayed shot, and after a weapon change that found it
// ready, it refuses shots for the weapon's FireRate seconds.
class ShootingBehaviour : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<ShootingBehaviour>& type);

  // How long a shot's debug line stays (s).
  static constexpr float DebugLineDuration = 0.5f;

  engine::Event<> OnShoot;
  engine::Event<> OnWeaponChanged;
  ::ShootResult ShootResult;
  // Draws every shot as a debug line.
  bool ShowDebugInfo = false;

  // The authored weapon until SetWeapon equips one; null when none is authored.
  WeaponObject* Weapon() const { return _weapon.Get(); }
  // The equipped weapon's muzzle, or this object's transform without a weapon.
  engine::Transform& ShootPoint() const;
  std::uint32_t ShootingMask() const { return _shootingMask.Value(); }
  bool DeleyOver() const { return _deleyOver; }
  bool CanShoot() const { return _deleyOver; }

  // Unequips the current weapon, equips this one to `owner`, fires OnWeaponChanged, and starts
  // the new weapon's fire delay unless a delay is already running.
  void SetWeapon(WeaponObject& weapon, EntityBehaviour& owner);
  // Whether the two directions, heights ignored, are at most `maxAngle` degrees apart.
  static bool CheckShootAngle(const engine::Vector3& look, const engine::Vector3& toTarget, float maxAngle);
  // One shot of the equipped weapon along `direction` (not normalised), from its muzzle, or from
  // this character's own position for a bat. Null, and no shot, while the fire delay runs (or
  // without a weapon); `useDeley` starts the delay. Otherwise the actors the shot reached (the list stays valid until
  // the next shot), or null when it reached none.
  const std::vector<EntityBehaviour*>* Shoot(const engine::Vector3& direction, bool useDeley);
  // Stores the result here and in the equipped weapon.
  void SetShootResult(const ::ShootResult& result);
  void ShowShootDebug();

 private:
  engine::Routine StartFireDeley();

  AuthoredLayerMask _shootingMask;
  engine::Ref<WeaponObject> _weapon;
  bool _deleyOver = true;
  std::vector<EntityBehaviour*> _reached;
};
