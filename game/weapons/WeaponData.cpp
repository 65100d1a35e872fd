/*
 * Answers what a weapon's upgrades do and cost by joining this asset's table with the level held
 * in the inventory. The overloads without an argument fetch the inventory from GameManager and
 * pass it on; without one they answer level 0, multiplier 1 or no upgrade. CheckUpgrade guards the
 * lookups, since level L sits at index L-1 and level 0 has no entry. CheckTable reports malformed
 * tables through the description, and the last three methods edit or total the table for content
 * tools.
 */
#include "game/weapons/WeaponData.h"

#include <algorithm>
#include <cmath>

#include "engine/content/AssetCheck.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameManager.h"
#include "game/items/Inventory.h"

void WeaponData::UpgradeData::Describe(engine::TypeBuilder<UpgradeData>& type) {
  type.Field("DamageMultiplier", &UpgradeData::DamageMultiplier).Field("ItemsCount", &UpgradeData::ItemsCount);
}

void WeaponData::Describe(engine::TypeBuilder<WeaponData>& type) {
  type.Field("_name", &WeaponData::_name)
      .Field("_damage", &WeaponData::_damage)
      .Field("_fireRate", &WeaponData::_fireRate)
      .Field("_attackRadius", &WeaponData::_attackRadius)
      .Field("_visionRadius", &WeaponData::_visionRadius)
      .Field("_critChance", &WeaponData::_critChance)
      .Field("_aimDeley", &WeaponData::_aimDeley)
      .Field("_startShootingDeley", &WeaponData::_startShootingDeley)
      .Field("_applyDamageDeley", &WeaponData::_applyDamageDeley)
      .Field("_speedMultiplier", &WeaponData::_speedMultiplier)
      .Field("_knockbakStrength", &WeaponData::_knockbakStrength)
      .Field("_type", &WeaponData::_type)
      .Field("_price", &WeaponData::_price)
      .Field("_requiredItems", &WeaponData::_requiredItems)
      .Field("_upgrades", &WeaponData::_upgrades)
      .Field("_startDamageVal", &WeaponData::_startDamageVal)
      .Field("_endDamageVal", &WeaponData::_endDamageVal)
      .Field("_startFireRateVal", &WeaponData::_startFireRateVal)
      .Field("_startRangeVal", &WeaponData::_startRangeVal)
      .Check(&WeaponData::CheckTable);
}

std::string WeaponData::ResourcePath(UsableWeapon weapon) {
  return std::string(GameContent::ResourcePrefix) + "Weapons/" + std::string(ToString(weapon));
}

void WeaponData::CheckTable(engine::AssetCheck& check) const {
  // Every short entry is reported with its index, so one pass names them all: counts of {5, 2} in
  // the second entry give an error for _upgrades[1].ItemsCount.
  for (std::size_t i = 0; i < _upgrades.size(); ++i) {
    if (_upgrades[i].ItemsCount.size() < CostKinds) {
      check.Error("_upgrades[" + std::to_string(i) + "].ItemsCount", "needs a count for each of the three items");
    }
  }
  if (!_upgrades.empty() && _requiredItems.size() < CostKinds) {
    check.Error("_requiredItems", "an upgrade table needs three required items");
  }
  // CheckIfUpgradeAviable dereferences the required items without a null test and relies on this
  // check.
  for (std::size_t k = 0; k < _requiredItems.size(); ++k) {
    if (!_requiredItems[k]) check.Error("_requiredItems[" + std::to_string(k) + "]", "needs an item, not null");
  }
}

WeaponData::WeaponData() { _upgrades.reserve(UpgradeLevels); }

int WeaponData::CurrentLevel() const {
  const Inventory* inventory = GameManager::Inventory();
  return inventory ? CurrentLevel(*inventory) : 0;
}

int WeaponData::CurrentLevel(const Inventory& inventory) const { return inventory.GetWeaponData(_name).UpgradeLevel; }

float WeaponData::DamageMultiplier() const {
  const Inventory* inventory = GameManager::Inventory();
  return inventory ? DamageMultiplier(*inventory) : 1.0f;
}

float WeaponData::DamageMultiplier(const Inventory& inventory) const {
  // Read in place: this runs on every shot, and GetUpgradeData copies the entry's cost list.
  const int level = CurrentLevel(inventory);
  // Level 0 is the weapon before any upgrade, a normal state, so it is answered before the range
  // check that would log it as missing.
  if (level == 0) return 1.0f;
  if (!CheckUpgrade(level)) {
    ReportMissingLevel(level);
    return 1.0f;
  }
  return _upgrades[static_cast<std::size_t>(level - 1)].DamageMultiplier;
}

bool WeaponData::CheckIfUpgradeAviable() const {
  const Inventory* inventory = GameManager::Inventory();
  return inventory && CheckIfUpgradeAviable(*inventory);
}

bool WeaponData::CheckIfUpgradeAviable(const Inventory& inventory) const {
  const int next = CurrentLevel(inventory) + 1;
  // At the top level this ends the query quietly: with ten entries and level 10, next is 11, and
  // asking GetUpgradeData first would log an error.
  if (!CheckUpgrade(next)) return false;
  const UpgradeData cost = GetUpgradeData(next);
  // A table shorter than three kinds is refused by CheckTable; this only keeps a hand-built one
  // from reading past its end.
  if (_requiredItems.size() < CostKinds || cost.ItemsCount.size() < CostKinds) return false;
  for (std::size_t k = 0; k < CostKinds; ++k) {
    // Holding exactly the required count is enough; one kind that falls short refuses the upgrade.
    if (inventory.GetItemCount(_requiredItems[k]->Name()) < cost.ItemsCount[k]) return false;
  }
  return true;
}

WeaponData::UpgradeData WeaponData::GetUpgradeData(int level) const {
  if (!CheckUpgrade(level)) {
    ReportMissingLevel(level);
    // Three zero counts rather than an empty list, so a caller may index the first three costs
    // here too.
    return UpgradeData{1.0f, std::vector<int>(CostKinds, 0)};
  }
  return _upgrades[static_cast<std::size_t>(level - 1)];
}

void WeaponData::ReportMissingLevel(int level) const {
  // _reportedLevels is mutable because the const lookups report through here.
  if (std::find(_reportedLevels.begin(), _reportedLevels.end(), level) != _reportedLevels.end()) return;
  _reportedLevels.push_back(level);
  engine::Log::Error("WeaponData ", ToString(_name), ": no upgrade level ", level, " (the table has ", UpgradeCount(),
                     "); further uses of this level are not logged");
}

bool WeaponData::ResetUpgrades() {
  std::shared_ptr<const ItemData> placeholder = GameContent::Load<ItemData>(ResetItemPath);
  if (!placeholder) {
    engine::Log::Error("WeaponData ", ToString(_name), ": ResetUpgrades needs the item ", ResetItemPath);
    return false;
  }
  _requiredItems.assign(CostKinds, placeholder);
  _upgrades.clear();
  for (int i = 0; i < UpgradeLevels; ++i) _upgrades.push_back(UpgradeData{1.0f, std::vector<int>(CostKinds, 0)});
  return true;
}

void WeaponData::SetDamageMultiplier() {
  const std::size_t count = _upgrades.size();
  if (count < 2) return;  // the two ends are the same entry: nothing to spread
  // Both ends are saved before the loop, which writes over the entries it would otherwise read.
  const double first = _upgrades.front().DamageMultiplier;
  const double last = _upgrades.back().DamageMultiplier;
  for (std::size_t i = 0; i < count; ++i) {
    // Ten entries from 1.0 to 2.0: i = 4 gives 1 + 4/9 = 1.4444, stored as 1.44, and i = 9 gives
    // 2.0, the last value itself.
    const double value = first + (last - first) * static_cast<double>(i) / static_cast<double>(count - 1);
    // nearbyint rounds in the default mode, to nearest with ties to even.
    _upgrades[i].DamageMultiplier = static_cast<float>(std::nearbyint(value * 100.0) / 100.0);
  }
}

int WeaponData::ShowItemsSum() const {
  long long sum = 0;
  for (const UpgradeData& upgrade : _upgrades) {
    // Counts beyond the third are not costs, and a shorter list adds what it has. Entries {5, 2,
    // 1} and {10, 4, 2} sum to 24.
    for (std::size_t k = 0; k < CostKinds && k < upgrade.ItemsCount.size(); ++k) sum += upgrade.ItemsCount[k];
  }
  engine::Log::Info(sum);
  return static_cast<int>(sum);
}
