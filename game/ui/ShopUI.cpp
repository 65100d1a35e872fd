/*
 * Fills the shop panel from two sources, the weapon picked in the WeaponSelectorUI and the
 * inventory held by GameManager, and carries out buying and equipping. A new selection, enabling
 * the panel, a purchase and an equip all end in UpdateAll, which redraws the figures and buttons
 * from the current state. The selected weapon is looked up afresh through Selected() instead of
 * being stored here. Awake has to run first: it finds the selector, checks the authored references
 * and copies the equipped weapon, and until then UpdateAll and the actions return without effect.
 */
#include "game/ui/ShopUI.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/monetisation/AnalyticsEventsHandler.h"
#include "game/ui/AuthoredReferences.h"
#include "game/ui/InventoryWeaponUI.h"
#include "game/ui/MainMenuLoader.h"
#include "game/ui/UiPicture.h"
#include "game/ui/WeaponSelectorUI.h"
#include "game/weapons/WeaponData.h"

namespace {

// The shortest text that reads back as the same float: "2.2", "14", "1.11".
std::string DecimalText(float value) {
  // The shortest form of a float takes well under 32 characters. No terminating zero is written,
  // so the string is built from the two ends of the range.
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

}  // namespace

// The registered names are plain strings, so renaming a member in C++ does not change them.
void ShopUI::Describe(engine::TypeBuilder<ShopUI>& type) {
  type.Field("OnPurchaseDone", &ShopUI::OnPurchaseDone)
      .Field("OnPurchaseCanceled", &ShopUI::OnPurchaseCanceled)
      .Field("_equipeButton", &ShopUI::_equipeButton)
      .Field("_buyButton", &ShopUI::_buyButton)
      .Field("_upgradeButton", &ShopUI::_upgradeButton)
      .Field("_priceText", &ShopUI::_priceText)
      .Field("_weaponNameText", &ShopUI::_weaponNameText)
      .Field("_goldDataText", &ShopUI::_goldDataText)
      .Field("_silverDataText", &ShopUI::_silverDataText)
      .Field("_damageDataText", &ShopUI::_damageDataText)
      .Field("_rangeDataText", &ShopUI::_rangeDataText)
      .Field("_fireRateDataText", &ShopUI::_fireRateDataText)
      .Field("_levelDataText", &ShopUI::_levelDataText)
      .Field("_weaponIcon", &ShopUI::_weaponIcon)
      .Field("_notificationIcon", &ShopUI::_notificationIcon)
      .Operation("BuyCurrentWeapon", &ShopUI::BuyCurrentWeapon)
      .Operation("EquipCurrentWeapon", &ShopUI::EquipCurrentWeapon)
      .Operation("LoadMainMenu", &ShopUI::LoadMainMenu);
}

void ShopUI::Awake() {
  // The shop can be the first screen of a process (opened straight from the command line).
  GameManager::Initialize();
  // The drawing code dereferences these references without testing them; `_complete` is what keeps
  // it from running when one is unset.
  _complete = AuthoredReferences::AllSet(
      *this, "ShopUI",
      {{"_equipeButton", bool(_equipeButton)}, {"_buyButton", bool(_buyButton)},
       {"_upgradeButton", bool(_upgradeButton)}, {"_priceText", bool(_priceText)},
       {"_weaponNameText", bool(_weaponNameText)}, {"_goldDataText", bool(_goldDataText)},
       {"_silverDataText", bool(_silverDataText)}, {"_damageDataText", bool(_damageDataText)},
       {"_rangeDataText", bool(_rangeDataText)}, {"_fireRateDataText", bool(_fireRateDataText)},
       {"_levelDataText", bool(_levelDataText)}, {"_weaponIcon", bool(_weaponIcon)},
       {"_notificationIcon", bool(_notificationIcon)}});
  _weaponSelector = world().FindObjectOfType<WeaponSelectorUI>(true);
  if (_weaponSelector) _weaponSelector->OnWeaponSelected.Add(this, &ShopUI::HandleWeaponSelection);
  // Copied before the first UpdateAll, because UpdateButtons compares the selected weapon with
  // this copy.
  _equipedWeapon = GameManager::Inventory()->EquipedWeapon;
  if (GameManager::Initialized()) UpdateAll();
  if (AnalyticsEventsHandler::Instance) AnalyticsEventsHandler::Instance->SendShopVisited("Visited");
}

// The inventory may have changed while the panel was hidden, so the figures are read again. Before
// Awake has set `_complete` this does nothing.
void ShopUI::OnEnable() { UpdateAll(); }

void ShopUI::OnDestroy() {
  // The selector is null here if Awake found none.
  if (_weaponSelector) _weaponSelector->OnWeaponSelected.Remove(this, &ShopUI::HandleWeaponSelection);
}

const InventoryWeaponUI* ShopUI::Selected() const {
  return _weaponSelector ? _weaponSelector->SelectedWeapon() : nullptr;
}

// With nothing selected this gives a default record, not an error, so a caller that needs a real
// weapon has to test Selected() first.
Inventory::WeaponData ShopUI::SelectedWeaponData() const {
  const InventoryWeaponUI* selected = Selected();
  return selected ? GameManager::Inventory()->GetWeaponData(selected->Weapon()) : Inventory::WeaponData{};
}

// The argument is not needed, since UpdateAll reads the choice back through Selected(). The
// selector must therefore already hold the new weapon when it raises the event.
void ShopUI::HandleWeaponSelection(const InventoryWeaponUI& /*weapon*/) { UpdateAll(); }

void ShopUI::UpdateAll() {
  // The one guard for the three steps below: UpdateWeaponInfo dereferences Selected() and all
  // three use the authored references unchecked.
  if (!_complete || !Selected()) return;
  UpdateShopData();
  UpdateWeaponInfo();
  UpdateButtons();
}

void ShopUI::UpdateShopData() {
  const Inventory& inventory = *GameManager::Inventory();
  _goldDataText->SetText(std::to_string(inventory.GetItemCount(ItemName::Gold)));
  _silverDataText->SetText(std::to_string(inventory.GetItemCount(ItemName::Silver)));
}

void ShopUI::UpdateWeaponInfo() {
  const InventoryWeaponUI& entry = *Selected();
  const WeaponData& data = entry.Data();
  const Inventory& inventory = *GameManager::Inventory();
  const int level = SelectedWeaponData().UpgradeLevel;

  _notificationIcon->SetActive(data.CheckIfUpgradeAviable(inventory));
  // Levels count from 0 but are shown from 1: an UpgradeLevel of 0 reads "LVL 1", and one equal to
  // UpgradeLevels reads "LVL MAX".
  _levelDataText->SetText(level < WeaponData::UpgradeLevels ? "LVL " + std::to_string(level + 1) : "LVL MAX");
  UiPicture::Show(*_weaponIcon, entry.Icon());
  _priceText->SetText(std::to_string(data.Price()));
  _weaponNameText->SetText(std::string(ToString(data.Name())));
  // The entry's extra damage is added before the multiplier, so it is scaled too: (5 + 10) * 1.5 =
  // 22.5, which the cast below cuts to 22.
  const float damage = (entry.AdditionalDamage + data.Damage()) * data.DamageMultiplier(inventory);
  _damageDataText->SetText(std::to_string(static_cast<int>(damage)));
  _rangeDataText->SetText(DecimalText(data.AttackRadius()));
  // FireRate is a time between shots, not a frequency, so it is added to the starting delay and
  // inverted. With 0.4 and 0.05 the sum is 0.45 and the rate 2.222..., which the next line rounds
  // to two decimals: "2.22".
  const float shotsPerSecond = 1.0f / (data.FireRate() + data.StartShootingDeley());
  _fireRateDataText->SetText(DecimalText(std::round(shotsPerSecond * 100.0f) / 100.0f));
}

// Buying and equipping exclude each other: the buy button shows for a weapon not yet owned, the
// equip and upgrade buttons for an owned one. The equip button stays visible but cannot be pressed
// for the weapon already equipped.
void ShopUI::UpdateButtons() {
  const Inventory::WeaponData record = SelectedWeaponData();
  _upgradeButton->SetActive(record.Bought);
  _equipeButton->gameObject().SetActive(record.Bought);
  _buyButton->gameObject().SetActive(!record.Bought);
  _equipeButton->SetInteractable(record.Name != _equipedWeapon);
}

void ShopUI::EquipCurrentWeapon() {
  const InventoryWeaponUI* selected = Selected();
  if (!_complete || !selected) return;
  // The inventory and the local copy are written together; if they differed, UpdateButtons would
  // enable the equip button for the wrong weapon.
  GameManager::Inventory()->EquipedWeapon = selected->Weapon();
  _equipedWeapon = selected->Weapon();
  UpdateAll();
}

void ShopUI::BuyCurrentWeapon() {
  const InventoryWeaponUI* selected = Selected();
  if (!_complete || !selected) return;
  Inventory& inventory = *GameManager::Inventory();
  const int price = selected->Data().Price();
  // Payment comes first, so a refusal leaves the weapon's status untouched. At a price of 500,
  // holding 499 silver cancels without trying RemoveItems, while 500 goes on to it; a false result
  // from it cancels as well.
  if (inventory.GetItemCount(ItemName::Silver) < price || !inventory.RemoveItems(ItemName::Silver, price)) {
    OnPurchaseCanceled.Invoke();
    return;
  }
  // Set before saving, so that the saved data holds both the payment and the weapon it paid for.
  inventory.SetWeaponStatus(selected->Weapon(), true);
  GameManager::SaveAllData();
  UpdateAll();
  if (AnalyticsEventsHandler::Instance) {
    AnalyticsEventsHandler::Instance->SendWeaponBought(std::string(ToString(selected->Weapon())));
  }
  // Raised last: listeners find the purchase recorded and the panel redrawn.
  OnPurchaseDone.Invoke();
}

void ShopUI::LoadMainMenu() {
  // Saved before the menu is loaded, because EquipCurrentWeapon changes the inventory without
  // saving it.
  GameManager::SaveAllData();
  MainMenuLoader::LoadMainMenu(world());
}
