/*
 * One call enters the interface components in the engine's type registry, each class under a
 * string name. The template argument gives the C++ type and the string gives the name, and nothing
 * here ties the two together, so they have to be kept in step by hand. A new component needs its
 * header included above and a line of its own in the function.
 */
#include "game/ui/UiTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/ui/DamageNumbersInfo.h"
#include "game/ui/DamageNumbersManager.h"
#include "game/ui/DamageNumbersSpawner.h"
#include "game/ui/DebugPanel.h"
#include "game/ui/DeviceHint.h"
#include "game/ui/HealthVizualizer.h"
#include "game/ui/InventoryCellUI.h"
#include "game/ui/InventoryUI.h"
#include "game/ui/InventoryWeaponUI.h"
#include "game/ui/ItemPickupInfo.h"
#include "game/ui/JoystickUI.h"
#include "game/ui/KillsBarUI.h"
#include "game/ui/LoadingMenu.h"
#include "game/ui/MenuLevelInfo.h"
#include "game/ui/PauseUI.h"
#include "game/ui/PlayerHealthUI.h"
#include "game/ui/ShopNotification.h"
#include "game/ui/ShopUI.h"
#include "game/ui/SwitcherUI.h"
#include "game/ui/UICollectectedItemsInfo.h"
#include "game/ui/UIController.h"
#include "game/ui/UIDownloadingPanel.h"
#include "game/ui/UILevelStarter.h"
#include "game/ui/UIMenuButtons.h"
#include "game/ui/UIPointer.h"
#include "game/ui/UIResurrectionVisualizer.h"
#include "game/ui/UIShopController.h"
#include "game/ui/UITargetPointersController.h"
#include "game/ui/UITaskVisualizer.h"
#include "game/ui/UITracker.h"
#include "game/ui/UpgradeUI.h"
#include "game/ui/VictoryUI.h"
#include "game/ui/WeaponSelectorUI.h"
#include "game/ui/WorldSpaceHealthBar.h"

// The entries go into the caller's registry, and no state is kept here. Names of fields and
// operations are not part of this list: classes such as UIPointer give them in their own static
// Describe, so a new field there leaves these lines unchanged.
void RegisterGameUiTypes(engine::TypeRegistry& registry) {
  registry.Add<InventoryWeaponUI>("InventoryWeaponUI");
  registry.Add<WeaponSelectorUI>("WeaponSelectorUI");
  registry.Add<ShopUI>("ShopUI");
  registry.Add<InventoryCellUI>("InventoryCellUI");
  registry.Add<UpgradeUI>("UpgradeUI");
  registry.Add<UIShopController>("UIShopController");
  registry.Add<ShopNotification>("ShopNotification");
  registry.Add<SwitcherUI>("SwitcherUI");
  registry.Add<InventoryUI>("InventoryUI");
  registry.Add<UIResurrectionVisualizer>("UIResurrectionVisualizer");
  // The class, its header and this string share one spelling. Changing the string alone would
  // still compile, but a lookup by the present name would no longer find the type.
  registry.Add<UICollectectedItemsInfo>("UICollectectedItemsInfo");
  registry.Add<LoadingMenu>("LoadingMenu");
  registry.Add<UIDownloadingPanel>("UIDownloadingPanel");
  registry.Add<UIMenuButtons>("UIMenuButtons");
  registry.Add<MenuLevelInfo>("MenuLevelInfo");
  registry.Add<UILevelStarter>("UILevelStarter");
  registry.Add<UIController>("UIController");
  registry.Add<VictoryUI>("VictoryUI");
  registry.Add<PauseUI>("PauseUI");
  registry.Add<DebugPanel>("DebugPanel");
  registry.Add<DeviceHint>("DeviceHint");
  registry.Add<DamageNumbersInfo>("DamageNumbersInfo");
  registry.Add<DamageNumbersManager>("DamageNumbersManager");
  registry.Add<DamageNumbersSpawner>("DamageNumbersSpawner");
  registry.Add<HealthVizualizer>("HealthVizualizer");
  registry.Add<ItemPickupInfo>("ItemPickupInfo");
  registry.Add<JoystickUI>("JoystickUI");
  registry.Add<KillsBarUI>("KillsBarUI");
  registry.Add<PlayerHealthUI>("PlayerHealthUI");
  registry.Add<UIPointer>("UIPointer");
  // Its _trackers field refers to UITracker components, so content that uses this type relies on
  // the UITracker entry below as well.
  registry.Add<UITargetPointersController>("UITargetPointersController");
  registry.Add<UITaskVisualizer>("UITaskVisualizer");
  registry.Add<UITracker>("UITracker");
  registry.Add<WorldSpaceHealthBar>("WorldSpaceHealthBar");
}
