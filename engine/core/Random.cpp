#include "engine/core/Random.h"

#include <chrono>
#include <cmath>

namespace engine {
namespace {

// PCG32: small state, good statistics, and the same sequence on every platform (the standard
// distributions are not portable, so we map the bits ourselves).
struct Pcg32 {
  std::uint64_t state = 0x853c49e6748fea9bULL;
  std::uint64_t increment = 0xda3e39cb94b95bdbULL;

  std::uint32_t Next() {
    const std::uint64_t old = state;
    state = old * 6364136223846793005ULL + increment;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
  }

  void Seed(std::uint64_t seed) {
    state = 0;
    increment = (seed << 1u) | 1u;
    Next();
    state += seed;
    Next();
  }
};

Pcg32& Generator() {
  static Pcg32 generator = [] {
    Pcg32 g;
    g.Seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return g;
  }();
  return generator;
}

}  // namespace

void Random::InitState(std::uint64_t seed) { Generator().Seed(seed); }

std::uint64_t Random::InitFromClock() {
  const auto seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  Generator().Seed(seed);
  return seed;
}

std::uint32_t Random::NextBits() { return Generator().Next(); }

float Random::Value() {
  // Dividing by 2^32 - 1 lets both 0 and 1 come out, as the inclusive bounds require.
  return static_cast<float>(static_cast<double>(NextBits()) / 4294967295.0);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Multiply-shift maps 32 random bits onto [0, span) without the bias of a modulo.
  const std::uint64_t scaled = (static_cast<std::uint64_t>(NextBits()) * span) >> 32u;
  return static_cast<int>(min + static_cast<std::int64_t>(scaled));
}

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector3 Random::OnUnitSphere() {
  for (;;) {
    const Vector3 p = InsideUnitSphere();
    const float lengthSquared = glm::dot(p, p);
    if (lengthSquared > 1e-6f) return p / std::sqrt(lengthSquared);
  }
}

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace engine
