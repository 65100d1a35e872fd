/*
 * Converts weapon kinds to names and back through one table, indexed by the enum's value one way
 * and searched in order the other.
 */
#include "game/items/UsableWeapon.h"

#include <array>

namespace {
// The order must follow the enum's values: Railgun is 1, so its name has to be Names[1].
constexpr std::array<std::string_view, UsableWeaponCount> Names = {"Rifle",  "Railgun", "Bat",      "BonusGun",
                                                                   "Minigun", "Rocket", "Crossbow", "Tesla"};
}

std::string_view ToString(UsableWeapon weapon) {
  const auto value = static_cast<std::int32_t>(weapon);
  return IsUsableWeapon(value) ? Names[static_cast<std::size_t>(value)] : std::string_view{};
}

std::optional<UsableWeapon> UsableWeaponFromString(std::string_view name) {
  for (std::size_t i = 0; i < Names.size(); ++i) {
    if (Names[i] == name) return static_cast<UsableWeapon>(i);
  }
  return std::nullopt;
}
