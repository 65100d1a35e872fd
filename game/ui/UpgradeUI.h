#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/items/Inventory.h"

namespace engine {
class GameObject;
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class InventoryCellUI;
class InventoryWeaponUI;
class WeaponSelectorUI;

// The upgrade panel: the selected weapon's level, its bars, and the cost of its next level in
// three item cells (held / needed, coloured by whether it is met). An upgrade spends the items,
// raises the level and is saved at once.
class UpgradeUI : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<UpgradeUI>& type);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Null before the selector has selected a weapon.
  const InventoryWeaponUI* SelectedWeapon() const;
  Inventory::WeaponData SelectedWeaponData() const;

  void UpgradeSelectedWeapon();
  // Whether the next level exists and every item it costs is held.
  bool CheckUpgradeSelected() const;
  void UpdateAllUI();
  void HandleWeaponSelection(const InventoryWeaponUI& weapon);

 private:
  void ShowCost(int level);

  engine::Ref<engine::Image> _weaponIcon;
  engine::Ref<engine::Image> _levelProgressBar;
  engine::Ref<engine::Text> _weaponNameText;
  engine::Ref<engine::Text> _weaponLevelText;
  std::vector<engine::Ref<InventoryCellUI>> _cells;
  engine::Color _ableColor = engine::Colors::White;
  engine::Color _unableColor = engine::Colors::Red;
  engine::Ref<engine::GameObject> _ableButton;
  engine::Ref<engine::GameObject> _unableButton;
  engine::Ref<engine::Image> _damageSlider;
  engine::Ref<engine::Image> _fireRateSlider;
  engine::Ref<engine::Image> _rangeSlider;

  engine::Ref<WeaponSelectorUI> _weaponSelector;
  bool _complete = false;
};
