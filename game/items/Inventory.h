#pragma once

#include <cstdint>
#include <vector>

#include "game/flow/ISaveable.h"
#include "game/items/ItemName.h"
#include "game/items/UsableWeapon.h"

// The player's stock: item counts, the weapons owned and their upgrade levels, the equipped
// weapon, and apart from the stock the items picked up in the running level, which join it only
// when the level is won.
//
// Every list keeps its entries in the order their kinds were first inserted: that order is the
// save file's and the loot screen's. There are at most nine item kinds and eight weapon kinds, so
// a lookup walks a short vector.
class Inventory final : public ISaveable {
 public:
  // The saved count of one item kind.
  struct ItemData {
    ItemName Name = ItemName::Silver;
    std::int32_t Count = 0;
    friend bool operator==(const ItemData&, const ItemData&) = default;
  };

  // The saved state of one weapon kind.
  struct WeaponData {
    UsableWeapon Name = UsableWeapon::Rifle;
    std::int32_t UpgradeLevel = 0;  // 0 for a weapon never upgraded
    bool Bought = false;
    friend bool operator==(const WeaponData&, const WeaponData&) = default;
  };

  // Owns the rifle only, at level 0; the stock is empty.
  Inventory();

  UsableWeapon EquipedWeapon = UsableWeapon::Rifle;

  // Counts saturate at the 32-bit limits instead of wrapping round.
  void AddItem(ItemName item, int val);
  // False, and nothing changes, when fewer than `val` are held or `val` is negative.
  bool RemoveItems(ItemName item, int val);
  int GetItemCount(ItemName item) const;

  void AddItemTemp(ItemName item, int val);
  void ClearTempItems();
  // Grants the temporary items (in their order) and empties the temporary list.
  void ApplyTempItems();
  // A copy of the temporary items, in their order.
  std::vector<ItemData> GetTempItems() const { return _tempItems; }

  WeaponData GetWeaponData(UsableWeapon weapon) const;
  void SetWeaponStatus(UsableWeapon weapon, bool status);
  // No upper bound here: the upgrade screen stops at the weapon's last level.
  void IncreaseWeaponLevel(UsableWeapon weapon);

  void PopulateSaveData(SaveData& a_SaveData) override;
  // Meant for a freshly constructed inventory. A kind that the record's Items list names twice
  // (a hand-edited file) gets the sum of its counts, at the place of its first mention.
  void LoadFromSaveData(const SaveData& a_SaveData) override;

 private:
  std::vector<ItemData> _collectedItems;
  std::vector<ItemData> _tempItems;
  std::vector<WeaponData> _weapons;
};
