#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

// Switches the shop scene between its two panels: the shop and the upgrades.
class UIShopController : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<UIShopController>& type);

  void OpenShopMenu();
  void OpenUpgradeMenu();

 private:
  void Show(bool shop);

  engine::Ref<engine::GameObject> _shopUI;
  engine::Ref<engine::GameObject> _upgradeUI;
};
