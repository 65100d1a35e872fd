#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "game/items/UsableWeapon.h"

namespace engine {
class Button;
class World;
}  // namespace engine

class ShopUI;
class WeaponSelectorUI;

namespace app {

// How the scripted player spends its stock in the shop: it buys the dearest weapon it can afford,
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
  engine::Button* FindButton(engine::World& world, std::string_view operation);

  bool _planned = false;
  std::optional<UsableWeapon> _toBuy;
  bool _triedBuying = false;
  bool _done = false;
  // A press goes down on one frame and up on the next; a frame then passes for the screen to show
  // what it did.
  enum class Finger { Up, Down, Lifted };
  Finger _finger = Finger::Up;
  engine::Vector2 _pressAt{0.0f};
  std::vector<std::string> _log;  // what it did, for the report
  std::vector<engine::Button*> _buttons;  // kept between frames, so the search does not allocate
};

}  // namespace app
