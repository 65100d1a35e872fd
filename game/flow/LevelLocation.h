/*
 * Defines the level locations and their conversions to and from text.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class LevelLocation : std::int32_t {
  Desert = 0,
  Forest = 1,
  City = 2,
};

std::string_view ToString(LevelLocation location);
std::optional<LevelLocation> LevelLocationFromString(std::string_view name);
