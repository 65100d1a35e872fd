#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/balance/SimResult.h"
#include "tools/balance/Spread.h"

// The runs of one level over every seed and every weapon the campaign holds there.
struct LevelRuns {
  std::string level;
  std::vector<std::string> weapons;
  std::vector<SimResult> runs;  // the runs that reported; failed ones are only counted
  int failed = 0;

  // Won runs over reported runs, 0 to 1; 0 without runs.
  double WinRate() const;
  Spread Of(const std::function<double(const SimResult&)>& measure) const;
  // The silver a campaign takes from this level: it plays a level until it wins it, and only a
  // victory loots, so the median is over the won runs; 0 when none was won.
  int MedianWonSilver() const;
  // These runs of one weapon only.
  LevelRuns WithWeapon(const std::string& weapon) const;
};
