#pragma once

#include <utility>
#include <vector>

#include "engine/core/Random.h"

struct ListExtensions {
  // Fisher-Yates, drawing from the game's random source so that a seeded run replays exactly.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
      const int k = engine::Random::Range(0, n);
      --n;
      std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
  }
};
