#pragma once

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/items/UsableWeapon.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class PlayerBehaviour;
class ShootingBehaviour;
class WeaponObject;

// Puts the weapon the player chose in the inventory into the character's hands before the first
// frame; every other weapon object the character carries is switched off. An authored _weapon
// overrides the inventory's choice. Equipping starts the weapon's fire delay.
class PlayerWeaponChanger : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<PlayerWeaponChanger>& type);

  void Start() override;

  // The carried weapon object of this kind, or null.
  WeaponObject* GetWeapon(UsableWeapon weapon) const;
  // Puts the carried weapon of this kind in the hands in place of the held one; false when the
  // character carries none or has not started.
  bool ChangeWeapon(UsableWeapon weapon);

 private:
  void Equip(WeaponObject& weapon);

  std::vector<engine::Ref<WeaponObject>> _weapons;
  engine::Ref<WeaponObject> _weapon;
  PlayerBehaviour* _player = nullptr;
  ShootingBehaviour* _shooting = nullptr;
  std::array<engine::Ref<WeaponObject>, UsableWeaponCount> _weaponsDictionary{};
};
