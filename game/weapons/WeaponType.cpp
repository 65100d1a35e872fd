/*
 * Converts weapon classes to and from text through one table indexed by the enum's number, so the
 * names must stay in enum order.
 */
#include "game/weapons/WeaponType.h"

#include <array>

namespace {
constexpr std::array<std::string_view, 4> Names = {"Pistol", "Rifle", "Bat", "Minigun"};
}

std::string_view ToString(WeaponType type) {
  // A negative number becomes a huge index here and gives the empty name too.
  const auto value = static_cast<std::size_t>(type);
  return value < Names.size() ? Names[value] : std::string_view{};
}

std::optional<WeaponType> WeaponTypeFromString(std::string_view name) {
  for (std::size_t i = 0; i < Names.size(); ++i) {
    if (Names[i] == name) return static_cast<WeaponType>(i);
  }
  return std::nullopt;
}
