/*
 * Keeps an index into a list of weapons and announces each selection through an event. Awake drops
 * unusable entries and makes the first selection; MoveNext and MoveBack step from there, all three
 * through Select. The list is not changed after Awake's clean-up, which keeps the pointer to the
 * selected entry valid.
 */
#include "game/ui/WeaponSelectorUI.h"

#include <algorithm>
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/items/Inventory.h"
#include "game/weapons/WeaponData.h"

void WeaponSelectorUI::Describe(engine::TypeBuilder<WeaponSelectorUI>& type) {
  type.Field("_weapons", &WeaponSelectorUI::_weapons)
      .Operation("MoveNext", &WeaponSelectorUI::MoveNext)
      .Operation("MoveBack", &WeaponSelectorUI::MoveBack);
}

void WeaponSelectorUI::Awake() {
  GameManager::Initialize();
  // An entry without weapon data would have nothing to show or sell.
  for (std::size_t i = 0; i < _weapons.size(); ++i) {
    if (!_weapons[i].HasData()) {
      engine::Log::Error(gameObject().Name(), "/WeaponSelectorUI._weapons[", std::to_string(i),
                         "]: no weapon data; the entry is left out");
    }
  }
  // Erasing waits until the loop above is done, so the logged indices match the authored list.
  std::erase_if(_weapons, [](const InventoryWeaponUI& weapon) { return !weapon.HasData(); });
  if (_weapons.empty()) return;
  Select(TargetIndex());
}

// Each search takes the first match in list order and runs only if the one before found nothing.
// With 100 silver and prices 50 (bought), 80 and 90 (not bought), the result is index 1.
int WeaponSelectorUI::TargetIndex() const {
  const Inventory& inventory = *GameManager::Inventory();
  const int silver = inventory.GetItemCount(ItemName::Silver);
  const auto index = [this](auto matches) {
    const auto found = std::find_if(_weapons.begin(), _weapons.end(), matches);
    return found == _weapons.end() ? -1 : static_cast<int>(found - _weapons.begin());
  };
  int target = index([&](const InventoryWeaponUI& weapon) {
    return weapon.Data().Price() <= silver && !inventory.GetWeaponData(weapon.Weapon()).Bought;
  });
  if (target < 0) {
    target = index([&](const InventoryWeaponUI& weapon) { return weapon.Data().CheckIfUpgradeAviable(inventory); });
  }
  if (target < 0) {
    target = index([&](const InventoryWeaponUI& weapon) { return weapon.Weapon() == inventory.EquipedWeapon; });
  }
  // The equipped weapon may not be on sale here; the list then opens at its start.
  return std::max(target, 0);
}

void WeaponSelectorUI::MoveNext() {
  if (_weapons.empty()) return;
  Select((_currentIndex + 1) % static_cast<int>(_weapons.size()));
}

void WeaponSelectorUI::MoveBack() {
  if (_weapons.empty()) return;
  const int count = static_cast<int>(_weapons.size());
  // Adding count first keeps the left side from going negative: with 4 weapons, index 0 gives 3 %
  // 4 = 3.
  Select((_currentIndex + count - 1) % count);
}

void WeaponSelectorUI::Select(int index) {
  _currentIndex = index;
  _selectedWeapon = &_weapons[static_cast<std::size_t>(index)];
  // Raised last, because listeners may ask SelectedWeapon instead of using the argument, as the
  // upgrade panel does.
  OnWeaponSelected.Invoke(*_selectedWeapon);
}
