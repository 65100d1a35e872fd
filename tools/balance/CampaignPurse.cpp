/*
 * Turns each level's loot into at most one new weapon. Unspent silver and held weapons carry over
 * between calls, so the calls must follow the order of the levels.
 */
#include "tools/balance/CampaignPurse.h"

#include <algorithm>
#include <utility>

CampaignPurse::CampaignPurse(std::vector<ShopWeapon> forSale, std::string startWeapon)
    : _forSale(std::move(forSale)), _held{std::move(startWeapon)} {}

std::optional<std::string> CampaignPurse::AfterLevel(int silverLooted) {
  _silver += silverLooted;
  const ShopWeapon* dearest = nullptr;
  for (const ShopWeapon& weapon : _forSale) {
    if (weapon.price > _silver || std::ranges::find(_held, weapon.name) != _held.end()) continue;
    // At equal prices the weapon listed first wins.
    if (!dearest || weapon.price > dearest->price) dearest = &weapon;
  }
  if (!dearest) return std::nullopt;
  _silver -= dearest->price;
  _held.push_back(dearest->name);
  return dearest->name;
}
