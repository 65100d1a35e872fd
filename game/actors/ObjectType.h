#pragma once

#include <cstdint>

// What an actor is made of (for sounds, blood and hit effects).
enum class ObjectType : std::int32_t { Human = 0, Roach = 1, Wood = 2, Stone = 3 };
