#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The weapon kinds: a weapon's identity, its key in the inventory and in its WeaponData. The
// member name is the display name in the shop; the values are stored in the save file.
enum class UsableWeapon : std::int32_t {
  Rifle = 0,
  Railgun = 1,
  Bat = 2,
  BonusGun = 3,
  Minigun = 4,
  Rocket = 5,
  Crossbow = 6,
  Tesla = 7,
};

inline constexpr int UsableWeaponCount = 8;

// The member name ("Railgun"), or an empty view for a value that is no member.
std::string_view ToString(UsableWeapon weapon);
std::optional<UsableWeapon> UsableWeaponFromString(std::string_view name);
constexpr bool IsUsableWeapon(std::int32_t value) { return value >= 0 && value < UsableWeaponCount; }
