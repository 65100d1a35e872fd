#pragma once

#include "engine/content/AuthoredEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/items/Inventory.h"
#include "game/items/UsableWeapon.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class InventoryWeaponUI;
class WeaponSelectorUI;

// The shop panel: the selected weapon's figures and price, the silver and gold held, and buying
// (with silver only) and equipping. A purchase is saved at once; equipping is saved when the shop
// is left.
class ShopUI : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<ShopUI>& type);

  engine::AuthoredEvent OnPurchaseDone;
  engine::AuthoredEvent OnPurchaseCanceled;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // The inventory record of the selected weapon.
  Inventory::WeaponData SelectedWeaponData() const;

  void BuyCurrentWeapon();
  void EquipCurrentWeapon();
  void LoadMainMenu();

  void UpdateAll();
  void UpdateShopData();
  void UpdateWeaponInfo();
  void UpdateButtons();
  void HandleWeaponSelection(const InventoryWeaponUI& weapon);

 private:
  const InventoryWeaponUI* Selected() const;

  engine::Ref<engine::Button> _equipeButton;
  engine::Ref<engine::Button> _buyButton;
  engine::Ref<engine::GameObject> _upgradeButton;
  engine::Ref<engine::Text> _priceText;
  engine::Ref<engine::Text> _weaponNameText;
  engine::Ref<engine::Text> _goldDataText;
  engine::Ref<engine::Text> _silverDataText;
  engine::Ref<engine::Text> _damageDataText;
  engine::Ref<engine::Text> _rangeDataText;
  engine::Ref<engine::Text> _fireRateDataText;
  engine::Ref<engine::Text> _levelDataText;
  engine::Ref<engine::Image> _weaponIcon;
  engine::Ref<engine::GameObject> _notificationIcon;

  UsableWeapon _equipedWeapon = UsableWeapon::Rifle;
  engine::Ref<WeaponSelectorUI> _weaponSelector;
  bool _complete = false;
};
