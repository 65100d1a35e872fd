#pragma once

#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

// The one source of randomness for the whole game. Seeded from the clock at start-up; the
// simulator and the tests seed it, so a seeded run replays exactly.
class Random {
 public:
  static void InitState(std::uint64_t seed);
  // Returns the seed it took, so a run can be replayed.
  static std::uint64_t InitFromClock();

  // Uniform in [min, max], both bounds included.
  static float Range(float min, float max);
  // Uniform in [min, max): the upper bound is excluded; returns min when max <= min.
  static int Range(int min, int max);
  // Uniform in [0, 1].
  static float Value();

  static Vector3 InsideUnitSphere();
  static Vector3 OnUnitSphere();
  static Vector2 InsideUnitCircle();

 private:
  static std::uint32_t NextBits();
};

}  // namespace engine
