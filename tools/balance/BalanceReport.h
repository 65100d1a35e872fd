#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/balance/LevelRuns.h"

// The campaign's shop visit after a level.
struct PurchaseStep {
  std::string level;
  int silverLooted = 0;
  int purse = 0;  // after buying
  std::optional<std::string> bought;
};

// balance.md and balance.svg from the runs of every level.
class BalanceReport {
 public:
  BalanceReport(std::vector<LevelRuns> levels, std::vector<PurchaseStep> purchases, int seeds);

  std::string Markdown() const;
  // Win rate and median game time per level, one point each for a level with runs.
  std::string Svg() const;

 private:
  std::vector<LevelRuns> _levels;
  std::vector<PurchaseStep> _purchases;
  int _seeds;
};
