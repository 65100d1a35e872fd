#pragma once

#include <vector>

// The median and range of a measure over runs.
struct Spread {
  double median = 0.0;
  double min = 0.0;
  double max = 0.0;

  // Empty values give zeros; an even count takes the mean of the middle two.
  static Spread Of(std::vector<double> values);
};
