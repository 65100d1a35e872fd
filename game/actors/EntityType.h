#pragma once

#include <cstdint>

// Whose side an actor is on.
enum class EntityType : std::int32_t { Player = 0, Enemy = 1, Destroyable = 2 };
