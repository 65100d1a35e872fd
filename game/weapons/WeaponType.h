#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A weapon's animation class; its number is also the animation parameter "WeaponType".
enum class WeaponType : std::int32_t {
  Pistol = 0,
  Rifle = 1,
  Bat = 2,  // the only melee class
  Minigun = 3,
};

std::string_view ToString(WeaponType type);
std::optional<WeaponType> WeaponTypeFromString(std::string_view name);
