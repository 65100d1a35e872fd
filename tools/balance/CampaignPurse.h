#pragma once

#include <optional>
#include <string>
#include <vector>

// A weapon the shop sells, by its name as dustline-sim's --weapon takes it.
struct ShopWeapon {
  std::string name;
  int price = 0;
};

// The weapons a campaign holds level by level: it starts with one, adds each won level's loot to
// its silver, and at each shop visit between levels buys as the scripted player does: the dearest
// weapon it can afford and does not hold yet, one a visit. Upgrades are not modelled: they cost
// crafting parts, not silver, and change no weapon the player can choose.
class CampaignPurse {
 public:
  CampaignPurse(std::vector<ShopWeapon> forSale, std::string startWeapon);

  const std::vector<std::string>& Held() const { return _held; }
  int Silver() const { return _silver; }

  // Adds a level's loot and visits the shop; the weapon bought, if any.
  std::optional<std::string> AfterLevel(int silverLooted);

 private:
  std::vector<ShopWeapon> _forSale;
  std::vector<std::string> _held;
  int _silver = 0;
};
