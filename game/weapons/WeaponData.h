#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/items/ItemData.h"
#include "game/items/UsableWeapon.h"
#include "game/weapons/WeaponType.h"

class Inventory;

namespace engine {
class AssetCheck;
template <class T>
class TypeBuilder;
}  // namespace engine

// The description of one weapon (a data asset): combat figures, its effect on the holder and the
// victims, its shop price and its table of upgrade levels. The weapon's current upgrade level is
// not here but in the inventory, so one asset serves every save.
//
// Upgrade level L (0 to UpgradeLevels) uses table entry L-1; reaching level L costs entry L-1's
// ItemsCount of the three RequiredItems.
class WeaponData {
 public:
  static constexpr int UpgradeLevels = 10;
  // The item kinds an upgrade costs: the first ones of RequiredItems and of every ItemsCount.
  static constexpr std::size_t CostKinds = 3;
  // The placeholder item that ResetUpgrades fills the cost table with.
  static constexpr std::string_view ResetItemPath = "Datas/Items/Cup";

  struct UpgradeData {
    static void Describe(engine::TypeBuilder<UpgradeData>& type);

    float DamageMultiplier = 1.0f;  // applied to Damage while the weapon is at this level
    std::vector<int> ItemsCount;    // index k pairs with RequiredItems()[k]; the first three count
    friend bool operator==(const UpgradeData&, const UpgradeData&) = default;
  };

  static void Describe(engine::TypeBuilder<WeaponData>& type);
  // "Datas/Weapons/Railgun" for UsableWeapon::Railgun.
  static std::string ResourcePath(UsableWeapon weapon);

  WeaponData();

  UsableWeapon Name() const { return _name; }
  float Damage() const { return _damage; }                          // health points per hit, before upgrades
  float FireRate() const { return _fireRate; }                      // s between shots
  float AttackRadius() const { return _attackRadius; }              // m
  float VisionRadius() const { return _visionRadius; }              // m
  float CritChance() const { return _critChance; }                  // 0 to 100
  float AimDeley() const { return _aimDeley; }                      // s
  float StartShootingDeley() const { return _startShootingDeley; }  // s
  float ApplyDamageDeley() const { return _applyDamageDeley; }      // s
  float SpeedMultiplier() const { return _speedMultiplier; }
  float KnockbakStrength() const { return _knockbakStrength; }
  WeaponType Type() const { return _type; }
  int Price() const { return _price; }  // silver
  int StartDamageVal() const { return _startDamageVal; }
  int EndDamageVal() const { return _endDamageVal; }
  int StartFireRateVal() const { return _startFireRateVal; }
  int StartRangeVal() const { return _startRangeVal; }
  // Never null in a loaded asset.
  const std::vector<std::shared_ptr<const ItemData>>& RequiredItems() const { return _requiredItems; }
  int UpgradeCount() const { return static_cast<int>(_upgrades.size()); }

  // The game state's inventory is read when none is given (level 0 before GameManager has one).
  int CurrentLevel() const;
  int CurrentLevel(const Inventory& inventory) const;
  float DamageMultiplier() const;
  float DamageMultiplier(const Inventory& inventory) const;
  bool UpgaradeAviable() const { return CheckIfUpgradeAviable(); }
  bool CheckIfUpgradeAviable() const;
  // Whether the next level exists and the inventory holds its full cost (bought or not).
  bool CheckIfUpgradeAviable(const Inventory& inventory) const;

  // Entry level-1. Callers guard with CheckUpgrade; outside 1..UpgradeCount() the answer is a
  // neutral entry (multiplier 1, no cost) and the mistake is logged, once per level (the same
  // for DamageMultiplier, which runs on every shot).
  UpgradeData GetUpgradeData(int level) const;
  bool CheckUpgrade(int level) const { return level > 0 && level <= UpgradeCount(); }

  // Authoring operations for content tools; the game never calls them.
  //
  // Ten neutral entries (multiplier 1, three zero counts) and the ResetItemPath item three times
  // as the required items (loaded through GameContent). False, and nothing changes, when that
  // item cannot be loaded.
  bool ResetUpgrades();
  // Multipliers climb linearly from the first entry's to the last entry's, each rounded to two
  // decimals (half to even); the counts stay.
  void SetDamageMultiplier();
  // Logs, and returns, the number of items a full upgrade costs.
  int ShowItemsSum() const;

 private:
  // What the field kinds cannot say: an upgrade table needs three required items, and every
  // entry a count for each.
  void CheckTable(engine::AssetCheck& check) const;
  void ReportMissingLevel(int level) const;

  UsableWeapon _name = UsableWeapon::Rifle;
  float _damage = 0.0f;
  float _fireRate = 0.0f;
  float _attackRadius = 0.0f;
  float _visionRadius = 0.0f;
  float _critChance = 0.0f;
  float _aimDeley = 0.0f;
  float _startShootingDeley = 0.0f;
  float _applyDamageDeley = 0.0f;
  float _speedMultiplier = 1.0f;
  float _knockbakStrength = 1.0f;
  WeaponType _type = WeaponType::Pistol;
  int _price = 0;
  std::vector<std::shared_ptr<const ItemData>> _requiredItems;
  std::vector<UpgradeData> _upgrades;
  int _startDamageVal = 0;
  int _endDamageVal = 0;
  int _startFireRateVal = 0;
  int _startRangeVal = 0;
  // The levels already reported missing from the table: a shooter asks on every shot.
  mutable std::vector<int> _reportedLevels;
};
