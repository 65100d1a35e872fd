/*
 * Registers a weapon entry's authored fields and reads its weapon from the WeaponData, which must
 * be set before Weapon is called.
 */
#include "game/ui/InventoryWeaponUI.h"

#include "engine/content/TypeBuilder.h"
#include "game/weapons/WeaponData.h"

void InventoryWeaponUI::Describe(engine::TypeBuilder<InventoryWeaponUI>& type) {
  type.Field("AdditionalDamage", &InventoryWeaponUI::AdditionalDamage)
      .Field("_data", &InventoryWeaponUI::_data)
      .Field("_icon", &InventoryWeaponUI::_icon);
}

UsableWeapon InventoryWeaponUI::Weapon() const { return _data->Name(); }
