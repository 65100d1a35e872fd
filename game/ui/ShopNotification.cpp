/*
 * Decides once, in Start, whether the shop's notification image shows, from the silver held and
 * the state of the listed weapons.
 */
#include "game/ui/ShopNotification.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "game/flow/GameManager.h"
#include "game/items/Inventory.h"
#include "game/weapons/WeaponData.h"

void ShopNotification::Describe(engine::TypeBuilder<ShopNotification>& type) {
  type.Field("_notificationImage", &ShopNotification::_notificationImage).Field("_weapons", &ShopNotification::_weapons);
}

void ShopNotification::Start() {
  if (!_notificationImage) return;
  GameManager::Initialize();
  const Inventory& inventory = *GameManager::Inventory();
  const int silver = inventory.GetItemCount(ItemName::Silver);
  // One weapon is enough: not yet bought with silver at least equal to its price, or passing its
  // own upgrade check. Unset entries are skipped.
  const bool worthAVisit = std::any_of(_weapons.begin(), _weapons.end(), [&](const auto& weapon) {
    return weapon && ((silver >= weapon->Price() && !inventory.GetWeaponData(weapon->Name()).Bought) ||
                      weapon->CheckIfUpgradeAviable(inventory));
  });
  // Hidden by colour alone; the object stays active.
  _notificationImage->SetColor(worthAVisit ? engine::Colors::White : engine::Colors::Clear);
}
