#pragma once

#include <memory>
#include <string>

#include "game/items/UsableWeapon.h"

class WeaponData;

namespace engine {
template <class T>
class TypeBuilder;
}

// One weapon the shop's selector steps through (an authored record): the weapon's data, its
// picture and a bonus to the damage the shop shows for it.
class InventoryWeaponUI {
 public:
  static void Describe(engine::TypeBuilder<InventoryWeaponUI>& type);

  float AdditionalDamage = 0.0f;

  bool HasData() const { return _data != nullptr; }
  // Only for an entry that has data (the selector keeps no other).
  UsableWeapon Weapon() const;
  const WeaponData& Data() const { return *_data; }
  const std::string& Icon() const { return _icon; }

 private:
  std::shared_ptr<const WeaponData> _data;
  std::string _icon;
};
