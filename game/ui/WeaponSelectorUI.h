#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/ui/InventoryWeaponUI.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// Steps through the shop's weapons, wrapping at both ends, and tells the shop and upgrade panels
// which one is selected. It opens on what the player most likely came for: the first weapon that
// is affordable and not owned, else the first that can be upgraded, else the equipped one.
class WeaponSelectorUI : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<WeaponSelectorUI>& type);

  engine::Event<const InventoryWeaponUI&> OnWeaponSelected;

  void Awake() override;

  // Null only when the list is empty.
  const InventoryWeaponUI* SelectedWeapon() const { return _selectedWeapon; }
  const std::vector<InventoryWeaponUI>& Weapons() const { return _weapons; }

  void MoveNext();
  void MoveBack();

 private:
  int TargetIndex() const;
  void Select(int index);

  std::vector<InventoryWeaponUI> _weapons;
  const InventoryWeaponUI* _selectedWeapon = nullptr;
  int _currentIndex = 0;
};
