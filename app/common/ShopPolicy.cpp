/*
 * Plays the shop screen with at most one button press a frame. BeforeFrame waits until the finger
 * is ready and there are a shop, a selected weapon and an inventory, then asks NextPress for an
 * operation, looks up the button that calls it and presses it. NextPress works out the step afresh
 * from the inventory and the selector, in the order buy, equip, upgrade, leave; little more than
 * the purchase plan and the log carries over between frames. Once Leave is pressed, later frames
 * do nothing.
 */
#include "app/common/ShopPolicy.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/flow/GameManager.h"
#include "game/items/Inventory.h"
#include "game/ui/InventoryWeaponUI.h"
#include "game/ui/ShopUI.h"
#include "game/ui/WeaponSelectorUI.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/WeaponType.h"

namespace app {

namespace {

constexpr std::string_view MoveNext = "MoveNext";
constexpr std::string_view Buy = "BuyCurrentWeapon";
constexpr std::string_view Equip = "EquipCurrentWeapon";
constexpr std::string_view OpenUpgrades = "OpenUpgradeMenu";
constexpr std::string_view Upgrade = "UpgradeSelectedWeapon";
constexpr std::string_view OpenShop = "OpenShopMenu";
constexpr std::string_view Leave = "LoadMainMenu";

}  // namespace

bool ShopPolicy::Applies(engine::World& world) { return world.FindObjectOfType<ShopUI>(true) != nullptr; }

void ShopPolicy::BeforeFrame(engine::World& world) {
  if (!_finger.Ready(world)) return;
  const ShopUI* shop = world.FindObjectOfType<ShopUI>(true);
  const WeaponSelectorUI* selector = world.FindObjectOfType<WeaponSelectorUI>();
  if (_done || !shop || !selector || !selector->SelectedWeapon() || !GameManager::Inventory()) return;

  const std::string_view operation = NextPress(world, *shop, *selector);
  engine::Button* button = operation.empty() ? nullptr : _finger.Find(world, operation);
  if (!button) return;
  _finger.Press(world, *button);
  if (operation == Leave) _done = true;
}

std::string_view ShopPolicy::NextPress(engine::World& world, const ShopUI& shop, const WeaponSelectorUI& selector) {
  // Dereferenced unchecked here and in DearestAffordable: BeforeFrame has already returned if the
  // inventory or the selected weapon is null.
  const Inventory& inventory = *GameManager::Inventory();
  // The target is picked once, from the silver held at the start. Picking again after paying could
  // choose a second, cheaper weapon.
  if (!_planned) {
    _planned = true;
    _toBuy = DearestAffordable(selector);
  }
  const UsableWeapon selected = selector.SelectedWeapon()->Weapon();
  const bool onShopPanel = shop.gameObject().ActiveInHierarchy();

  if (_toBuy && !inventory.GetWeaponData(*_toBuy).Bought) {
    if (selected != *_toBuy) return MoveNext;
    // One try: a purchase the shop refuses is not pressed for again.
    if (_triedBuying) {
      // Without a target the equip step below is skipped too, and the run goes on with the weapon
      // already equipped.
      _toBuy.reset();
    } else {
      _triedBuying = true;
      _log.push_back("bought " + std::string(ToString(*_toBuy)));
      return Buy;
    }
  }
  if (_toBuy && inventory.EquipedWeapon != *_toBuy) {
    if (selected != *_toBuy) return MoveNext;
    _log.push_back("equipped " + std::string(ToString(*_toBuy)));
    return Equip;
  }
  const auto& weapons = selector.Weapons();
  // MoveNext is pressed until the equipped weapon is the selected one. If the selector does not
  // list that weapon the search would not end, so both the search and the upgrades are skipped.
  const bool equipedOnSale = std::any_of(weapons.begin(), weapons.end(), [&](const InventoryWeaponUI& weapon) {
    return weapon.Weapon() == inventory.EquipedWeapon;
  });
  if (equipedOnSale && selected != inventory.EquipedWeapon) return MoveNext;
  if (equipedOnSale && selector.SelectedWeapon()->Data().CheckIfUpgradeAviable(inventory)) {
    if (onShopPanel) return OpenUpgrades;
    if (_finger.Find(world, Upgrade)) {
      _log.push_back("upgraded " + std::string(ToString(selected)) + " to level " +
                     std::to_string(inventory.GetWeaponData(selected).UpgradeLevel + 1));
      return Upgrade;
    }
  }
  // The way out is pressed from the shop panel, so from any other panel the first press goes back
  // to the shop.
  return onShopPanel ? Leave : OpenShop;
}

std::optional<UsableWeapon> ShopPolicy::DearestAffordable(const WeaponSelectorUI& selector) const {
  const Inventory& inventory = *GameManager::Inventory();
  const int silver = inventory.GetItemCount(ItemName::Silver);
  const InventoryWeaponUI* dearest = nullptr;
  for (const InventoryWeaponUI& weapon : selector.Weapons()) {
    const int price = weapon.Data().Price();
    // It plays by keeping its distance and leaving the aim to the character: a melee weapon would
    // leave it standing among enemies it cannot reach.
    if (weapon.Data().Type() == WeaponType::Bat) continue;
    if (price > silver || inventory.GetWeaponData(weapon.Weapon()).Bought) continue;
    // With 500 silver and unowned ranged weapons at 300, 450, 450 and 700, the first 450 wins: the
    // comparison is strict, so the earlier of two equal prices stays, and 700 is too dear.
    if (!dearest || price > dearest->Data().Price()) dearest = &weapon;
  }
  return dearest ? std::optional(dearest->Weapon()) : std::nullopt;
}

std::string ShopPolicy::Summary() const {
  std::string summary = "shop:";
  if (_log.empty()) summary += " nothing to buy or upgrade";
  for (std::size_t i = 0; i < _log.size(); ++i) summary += (i ? ", " : " ") + _log[i];
  return summary;
}

}  // namespace app
