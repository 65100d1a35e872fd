#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The item kinds of the player's stock: the two currencies and the crafting parts. The values are
// stored in the save file.
enum class ItemName : std::int32_t {
  Silver = 0,
  Gold = 1,
  Iron = 2,
  Gear = 3,
  Mag = 4,
  Nails = 5,
  Battery = 6,
  Reel = 7,
  Bulb = 8,
};

inline constexpr int ItemNameCount = 9;

// The member name ("Silver"), or an empty view for a value that is no member.
std::string_view ToString(ItemName item);
std::optional<ItemName> ItemNameFromString(std::string_view name);
constexpr bool IsItemName(std::int32_t value) { return value >= 0 && value < ItemNameCount; }
