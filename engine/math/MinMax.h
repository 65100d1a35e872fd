#pragma once

namespace engine {

// A pair of bounds authored together (a delay range, a damage spread). Content guarantees
// min <= max; what the bounds mean (inclusive or not) is up to the user of the pair.
template <class T>
struct MinMax {
  T min{};
  T max{};

  friend bool operator==(const MinMax&, const MinMax&) = default;
};

}  // namespace engine
