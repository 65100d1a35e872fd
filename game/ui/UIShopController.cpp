/*
 * Both menu operations go through Show, which sets the two panels to opposite states, so opening
 * one closes the other.
 */
#include "game/ui/UIShopController.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"

void UIShopController::Describe(engine::TypeBuilder<UIShopController>& type) {
  type.Field("_shopUI", &UIShopController::_shopUI)
      .Field("_upgradeUI", &UIShopController::_upgradeUI)
      .Operation("OpenShopMenu", &UIShopController::OpenShopMenu)
      .Operation("OpenUpgradeMenu", &UIShopController::OpenUpgradeMenu);
}

void UIShopController::OpenShopMenu() { Show(true); }

void UIShopController::OpenUpgradeMenu() { Show(false); }

// Each panel is tested on its own, so an empty reference does not keep the other from switching.
void UIShopController::Show(bool shop) {
  if (_shopUI) _shopUI->SetActive(shop);
  if (_upgradeUI) _upgradeUI->SetActive(!shop);
}
