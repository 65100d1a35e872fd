#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/ButtonPresser.h"
#include "game/items/UsableWeapon.h"

namespace engine {
class Button;
class World;
}  // namespace engine

class ShopUI;
class WeaponSelectorUI;

namespace app {

// How the scripted player spends its stock in the shop: it buys the dearest ranged weapon it can afford,
// equips it, spends its crafting items on upgrades of the equipped weapon for as long as they
// last, and leaves the shop (which saves the equipping). Every step is a press on the screen's own
// buttons through the pointer, found by the operation their click calls, one press at a time.
class ShopPolicy {
 public:
  static constexpr int FingerId = 7;

  // Whether the open scene has a shop to play.
  static bool Applies(engine::World& world);

  void BeforeFrame(engine::World& world);
  // It has pressed the way out.
  bool Done() const { return _done; }
  std::string Summary() const;

 private:
  // The operation of the button to press next, or empty when there is nothing to do.
  std::string_view NextPress(engine::World& world, const ShopUI& shop, const WeaponSelectorUI& selector);
  std::optional<UsableWeapon> DearestAffordable(const WeaponSelectorUI& selector) const;

  bool _planned = false;
  std::optional<UsableWeapon> _toBuy;
  bool _triedBuying = false;
  bool _done = false;
  ButtonPresser _finger{FingerId};
  std::vector<std::string> _log;  // what it did, for the report
};

}  // namespace app
