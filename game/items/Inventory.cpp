/*
 * Keeps the player's items and weapons in short lists searched by kind, and copies them to and
 * from the save record. Pickups go to a separate temporary list that ApplyTempItems merges into
 * the stock and ClearTempItems discards; saving and loading leave that list alone.
 */
#include "game/items/Inventory.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "game/flow/SaveData.h"

namespace {

// Works on const and mutable lists alike.
template <class Records, class Key>
auto Find(Records& records, Key key) -> decltype(&records.front()) {
  for (auto& record : records) {
    if (record.Name == key) return &record;
  }
  return nullptr;
}

// The sum is taken in 64 bits so that it cannot wrap before the clamp: 2147483647 + 1 becomes
// 2147483648 and is held at 2147483647.
std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
  const std::int64_t sum = std::int64_t{a} + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

void Add(std::vector<Inventory::ItemData>& items, ItemName item, int val) {
  Inventory::ItemData* entry = Find(items, item);
  // The pointer is taken from the new element itself, as growing the vector may move its storage.
  if (!entry) entry = &items.emplace_back(Inventory::ItemData{item, 0});
  entry->Count = SaturatingAdd(entry->Count, val);
}

}  // namespace

Inventory::Inventory() {
  _weapons.reserve(UsableWeaponCount);
  // Relies on the usable weapons having the values 0 to UsableWeaponCount - 1 without gaps.
  for (int value = 0; value < UsableWeaponCount; ++value) {
    const auto weapon = static_cast<UsableWeapon>(value);
    _weapons.push_back(WeaponData{weapon, 0, weapon == UsableWeapon::Rifle});
  }
}

void Inventory::AddItem(ItemName item, int val) { Add(_collectedItems, item, val); }

bool Inventory::RemoveItems(ItemName item, int val) {
  ItemData* entry = Find(_collectedItems, item);
  if (!entry || val < 0 || entry->Count < val) return false;
  // An entry that drops to zero stays in the list, so the kind keeps its place in the order.
  entry->Count -= val;
  return true;
}

int Inventory::GetItemCount(ItemName item) const {
  const ItemData* entry = Find(_collectedItems, item);
  return entry ? entry->Count : 0;
}

void Inventory::AddItemTemp(ItemName item, int val) { Add(_tempItems, item, val); }

void Inventory::ClearTempItems() { _tempItems.clear(); }

void Inventory::ApplyTempItems() {
  for (const ItemData& item : _tempItems) AddItem(item.Name, item.Count);
  ClearTempItems();
}

Inventory::WeaponData Inventory::GetWeaponData(UsableWeapon weapon) const {
  const WeaponData* entry = Find(_weapons, weapon);
  // A kind not in the list reads as level 0 and not bought, without being added.
  return entry ? *entry : WeaponData{weapon, 0, false};
}

void Inventory::SetWeaponStatus(UsableWeapon weapon, bool status) {
  if (WeaponData* entry = Find(_weapons, weapon)) entry->Bought = status;
}

void Inventory::IncreaseWeaponLevel(UsableWeapon weapon) {
  if (WeaponData* entry = Find(_weapons, weapon)) entry->UpgradeLevel = SaturatingAdd(entry->UpgradeLevel, 1);
}

void Inventory::PopulateSaveData(SaveData& a_SaveData) {
  a_SaveData.EquipedWeapon = EquipedWeapon;
  a_SaveData.Weapons = _weapons;
  a_SaveData.Items = _collectedItems;
}

void Inventory::LoadFromSaveData(const SaveData& a_SaveData) {
  EquipedWeapon = a_SaveData.EquipedWeapon;
  for (const WeaponData& weapon : a_SaveData.Weapons) {
    // The constructor has already listed the usable weapons, so a saved one overwrites its entry
    // in place and keeps the constructor's order.
    if (WeaponData* entry = Find(_weapons, weapon.Name)) {
      *entry = weapon;
    } else {
      _weapons.push_back(weapon);
    }
  }
  for (const ItemData& item : a_SaveData.Items) {
    // A match counts as a repeat only if the stock started empty; loading over existing items
    // would add to them. Saved counts of 3 and 4 for one kind give 7.
    if (ItemData* entry = Find(_collectedItems, item.Name)) {
      engine::Log::Warning("The save lists item kind ", static_cast<std::int32_t>(item.Name),
                           " more than once; its counts are added up (", entry->Count, " + ", item.Count, ")");
      entry->Count = SaturatingAdd(entry->Count, item.Count);
    } else {
      _collectedItems.push_back(item);
    }
  }
}
