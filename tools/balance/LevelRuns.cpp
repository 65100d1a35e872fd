/*
 * Reduces a level's reported runs to the numbers a report or a purse needs, leaving failed runs
 * out of each measure.
 */
#include "tools/balance/LevelRuns.h"

#include <algorithm>
#include <cmath>

double LevelRuns::WinRate() const {
  // Without this, no runs would divide zero by zero and give NaN.
  if (runs.empty()) return 0.0;
  return static_cast<double>(std::ranges::count_if(runs, &SimResult::Won)) / static_cast<double>(runs.size());
}

Spread LevelRuns::Of(const std::function<double(const SimResult&)>& measure) const {
  std::vector<double> values;
  values.reserve(runs.size());
  for (const SimResult& run : runs) values.push_back(measure(run));
  return Spread::Of(std::move(values));
}

int LevelRuns::MedianWonSilver() const {
  std::vector<double> silver;
  for (const SimResult& run : runs) {
    if (run.Won()) silver.push_back(run.silver);
  }
  // Half a coin is no coin: a purse only holds what was looted.
  return static_cast<int>(std::floor(Spread::Of(std::move(silver)).median));
}

LevelRuns LevelRuns::WithWeapon(const std::string& weapon) const {
  // The failed count starts at 0 here because it is not kept per weapon.
  LevelRuns only{level, {weapon}, {}, 0};
  std::ranges::copy_if(runs, std::back_inserter(only.runs), [&](const SimResult& run) { return run.weapon == weapon; });
  return only;
}
