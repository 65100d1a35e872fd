/*
 * Brings a decoded save record within the game's rules and reports each change as one line of
 * text. Repair runs the checks in a fixed order over a Repairs object, which changes the values in
 * place and gathers the lines. A second run over the same record finds nothing left to report.
 */
#include "game/flow/SaveDataRules.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "game/flow/SaveData.h"
#include "game/items/ItemName.h"
#include "game/items/UsableWeapon.h"
#include "game/weapons/WeaponData.h"

namespace {

class Repairs {
 public:
  void Clamp(std::int32_t& value, std::int32_t low, std::int32_t high, const std::string& field) {
    if (value < low || value > high) {
      Replace(value, std::clamp(value, low, high), field,
              "is outside " + std::to_string(low) + " to " + std::to_string(high));
    }
  }

  void NotNegative(std::int32_t& value, const std::string& field) {
    if (value < 0) Replace(value, 0, field, "is negative");
  }

  // Drops the records whose Name is no kind of their enumeration, then repairs the values of
  // the others. Fields are named by their place in the list as read, before any is dropped.
  template <class Record, class RepairValues>
  void List(std::vector<Record>& records, const char* list, bool (*isKind)(std::int32_t), RepairValues repairValues) {
    // Names keep the positions of the file: if Items[0] is of an unknown kind and Items[1].Count
    // is -5, the lines speak of Items[0] and Items[1], though the list ends up with one record.
    // Order is kept, and so are several records of the same kind.
    std::vector<Record> kept;
    kept.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      const std::string at = std::string(list) + "[" + std::to_string(i) + "].";
      const auto kind = static_cast<std::int32_t>(records[i].Name);
      if (!isKind(kind)) {
        _lines.push_back(at + "Name: " + std::to_string(kind) + " is no kind the game knows; the record is dropped");
        continue;
      }
      repairValues(records[i], at);
      kept.push_back(std::move(records[i]));
    }
    records = std::move(kept);
  }

  void Add(std::string line) { _lines.push_back(std::move(line)); }
  std::vector<std::string> Lines() && { return std::move(_lines); }

 private:
  void Replace(std::int32_t& value, std::int32_t repaired, const std::string& field, const std::string& why) {
    // The line is built first because it quotes the old value.
    _lines.push_back(field + ": " + std::to_string(value) + " " + why + "; it becomes " + std::to_string(repaired));
    value = repaired;
  }

  std::vector<std::string> _lines;
};

}  // namespace

std::vector<std::string> SaveDataRules::Repair(SaveData& record) {
  Repairs repairs;
  repairs.NotNegative(record.LevelData.LevelLoopNumber, "LevelData.LevelLoopNumber");
  // Tested as a number, since the reader lets any 32-bit value into the enumeration.
  if (const auto equipped = static_cast<std::int32_t>(record.EquipedWeapon); !IsUsableWeapon(equipped)) {
    // Without a known weapon the player would enter a level unarmed.
    repairs.Add("EquipedWeapon: " + std::to_string(equipped) +
                " is no weapon the game knows; the Rifle is equipped instead");
    record.EquipedWeapon = UsableWeapon::Rifle;
  }
  repairs.List(record.Weapons, "Weapons", IsUsableWeapon, [&](Inventory::WeaponData& weapon, const std::string& at) {
    repairs.Clamp(weapon.UpgradeLevel, 0, WeaponData::UpgradeLevels, at + "UpgradeLevel");
  });
  repairs.List(record.Items, "Items", IsItemName, [&](Inventory::ItemData& item, const std::string& at) {
    repairs.NotNegative(item.Count, at + "Count");
  });
  // Lines can be called only on an expiring object, because it moves the lines out and leaves the
  // collector spent.
  return std::move(repairs).Lines();
}
