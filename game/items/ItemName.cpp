/*
 * Converts item kinds to their text names and back through one table.
 */
#include "game/items/ItemName.h"

#include <array>

namespace {
// A name's position is its enum value, so the order must follow ItemName.
constexpr std::array<std::string_view, ItemNameCount> Names = {"Silver", "Gold",    "Iron", "Gear", "Mag",
                                                               "Nails",  "Battery", "Reel", "Bulb"};
}

std::string_view ToString(ItemName item) {
  const auto value = static_cast<std::int32_t>(item);
  return IsItemName(value) ? Names[static_cast<std::size_t>(value)] : std::string_view{};
}

// The match is exact, including case; an unknown name gives no value.
std::optional<ItemName> ItemNameFromString(std::string_view name) {
  for (std::size_t i = 0; i < Names.size(); ++i) {
    if (Names[i] == name) return static_cast<ItemName>(i);
  }
  return std::nullopt;
}
