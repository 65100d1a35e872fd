#include "game/weapons/WeaponData.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/items/Inventory.h"
#include "game/items/ItemDataLoader.h"

namespace {
constexpr std::size_t CostKinds = 3;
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
  const int level = CurrentLevel(inventory);
  return level == 0 ? 1.0f : GetUpgradeData(level).DamageMultiplier;
}

bool WeaponData::CheckIfUpgradeAviable() const {
  const Inventory* inventory = GameManager::Inventory();
  return inventory && CheckIfUpgradeAviable(*inventory);
}

bool WeaponData::CheckIfUpgradeAviable(const Inventory& inventory) const {
  const int next = CurrentLevel(inventory) + 1;
  if (!CheckUpgrade(next)) return false;
  const UpgradeData cost = GetUpgradeData(next);
  // A table shorter than three kinds is refused by the loader; this only keeps a hand-built one
  // from reading past its end.
  if (_requiredItems.size() < CostKinds || cost.ItemsCount.size() < CostKinds) return false;
  for (std::size_t k = 0; k < CostKinds; ++k) {
    if (inventory.GetItemCount(_requiredItems[k].Name()) < cost.ItemsCount[k]) return false;
  }
  return true;
}

WeaponData::UpgradeData WeaponData::GetUpgradeData(int level) const {
  if (!CheckUpgrade(level)) {
    engine::Log::Error("WeaponData ", ToString(_name), ": no upgrade level ", level, " (the table has ", UpgradeCount(),
                       ")");
    return UpgradeData{1.0f, std::vector<int>(CostKinds, 0)};
  }
  return _upgrades[static_cast<std::size_t>(level - 1)];
}

bool WeaponData::ResetUpgrades() {
  std::optional<ItemData> placeholder = ItemDataLoader::Load(ResetItemPath);
  if (!placeholder) {
    engine::Log::Error("WeaponData ", ToString(_name), ": ResetUpgrades needs the item ", ResetItemPath);
    return false;
  }
  _requiredItems.assign(CostKinds, *placeholder);
  _upgrades.clear();
  for (int i = 0; i < UpgradeLevels; ++i) _upgrades.push_back(UpgradeData{1.0f, std::vector<int>(CostKinds, 0)});
  return true;
}

void WeaponData::SetDamageMultiplier() {
  const std::size_t count = _upgrades.size();
  if (count < 2) return;  // the two ends are the same entry: nothing to spread
  const double first = _upgrades.front().DamageMultiplier;
  const double last = _upgrades.back().DamageMultiplier;
  for (std::size_t i = 0; i < count; ++i) {
    const double value = first + (last - first) * static_cast<double>(i) / static_cast<double>(count - 1);
    // nearbyint rounds in the default mode, to nearest with ties to even.
    _upgrades[i].DamageMultiplier = static_cast<float>(std::nearbyint(value * 100.0) / 100.0);
  }
}

int WeaponData::ShowItemsSum() const {
  long long sum = 0;
  for (const UpgradeData& upgrade : _upgrades) {
    for (std::size_t k = 0; k < CostKinds && k < upgrade.ItemsCount.size(); ++k) sum += upgrade.ItemsCount[k];
  }
  engine::Log::Info(sum);
  return static_cast<int>(sum);
}
