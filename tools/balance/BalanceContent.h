#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/balance/CampaignPurse.h"

// What balancing needs from the content folder: the levels of the build list in build order and
// the weapons the shop sells with their prices.
class BalanceContent {
 public:
  // Empty with the file and what is wrong in `problem` when the build list or the shop cannot be read.
  static std::optional<BalanceContent> Load(const std::filesystem::path& contentDir, std::string& problem);

  // Scenes of the build list whose file exists and holds a level manager, in build order.
  const std::vector<std::string>& Levels() const { return _levels; }
  // One line for each build-list scene whose file is missing.
  const std::vector<std::string>& Notes() const { return _notes; }
  // Every weapon on the shop's shelves the scripted player would buy (so no melee weapon).
  const std::vector<ShopWeapon>& ForSale() const { return _forSale; }

 private:
  std::vector<std::string> _levels;
  std::vector<std::string> _notes;
  std::vector<ShopWeapon> _forSale;
};
