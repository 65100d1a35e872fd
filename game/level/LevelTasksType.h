#pragma once

#include <cstdint>

// What a level's goal asks of the player; the level screen's goal banner shows it.
enum class LevelTasksType : std::int32_t {
  ClearingArea = 0,  // destroy the mothers
  Running = 1,       // reach the finish
};
