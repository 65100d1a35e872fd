/*
 * Sorts its own copy of the values and reads the spread off it: 4, 1, 9, 2 give median 3, range 1
 * to 9.
 */
#include "tools/balance/Spread.h"

#include <algorithm>

Spread Spread::Of(std::vector<double> values) {
  if (values.empty()) return {};
  std::ranges::sort(values);
  const std::size_t middle = values.size() / 2;
  const double median = values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
  return {median, values.front(), values.back()};
}
