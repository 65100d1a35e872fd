/*
 * Converts level locations to and from their names through one table.
 */
#include "game/flow/LevelLocation.h"

#include <array>

namespace {
// Indexed by the enum's value, so the order must follow LevelLocation.
constexpr std::array<std::string_view, 3> Names = {"Desert", "Forest", "City"};
}

std::string_view ToString(LevelLocation location) {
  // A negative value becomes a huge index here and yields an empty name.
  const auto value = static_cast<std::size_t>(location);
  return value < Names.size() ? Names[value] : std::string_view{};
}

std::optional<LevelLocation> LevelLocationFromString(std::string_view name) {
  for (std::size_t i = 0; i < Names.size(); ++i) {
    if (Names[i] == name) return static_cast<LevelLocation>(i);
  }
  return std::nullopt;
}
