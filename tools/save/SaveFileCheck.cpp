#include "tools/save/SaveFileCheck.h"

#include <nlohmann/json.hpp>
#include <set>

#include "game/flow/SaveData.h"
#include "game/items/ItemName.h"
#include "game/items/UsableWeapon.h"
#include "game/weapons/WeaponData.h"

namespace {

using Json = nlohmann::ordered_json;

struct Checker {
  std::vector<std::string>& problems;

  // The object's members must be exactly `members`; returns the object for further checks.
  void Members(const Json& object, const std::string& path, std::initializer_list<const char*> members) {
    for (const char* member : members) {
      if (!object.contains(member)) problems.push_back(path + member + ": missing (the game reads its default)");
    }
    for (const auto& entry : object.items()) {
      bool known = false;
      for (const char* member : members) known = known || entry.key() == member;
      if (!known) problems.push_back(path + entry.key() + ": unknown member (the game ignores it)");
    }
  }

  // Each element's "Name" must be a member of its enumeration and appear once.
  template <class IsKind, class NameOf>
  void Kinds(const Json& list, const std::string& path, IsKind isKind, NameOf nameOf) {
    std::set<std::int64_t> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Json& element = list[i];
      const std::string at = path + "[" + std::to_string(i) + "].";
      if (!element.contains("Name")) continue;
      const auto name = element["Name"].get<std::int64_t>();
      if (!isKind(static_cast<std::int32_t>(name))) {
        problems.push_back(at + "Name: " + std::to_string(name) + " is no kind the game knows");
      } else if (!seen.insert(name).second) {
        problems.push_back(at + "Name: " + std::string(nameOf(static_cast<std::int32_t>(name))) +
                           " is listed more than once");
      }
    }
  }
};

}  // namespace

std::vector<std::string> SaveFileCheck::Problems(std::string_view text) {
  std::vector<std::string> problems;
  if (text.starts_with("\xEF\xBB\xBF")) problems.push_back("the file starts with a byte-order mark");

  SaveData record;
  std::string error;
  if (!record.LoadFromJson(text, error)) {
    problems.push_back(error);
    return problems;  // the types are wrong: the finer checks would only repeat it
  }
  const Json json = Json::parse(text);
  Checker check{problems};
  check.Members(json, "", {"UserData", "LevelData", "EquipedWeapon", "Weapons", "Items"});
  if (json.contains("UserData")) {
    check.Members(json["UserData"], "UserData.",
                  {"Name", "UseViewAssitance", "UseDamageNumbers", "UseMusic", "UseSoundFX"});
  }
  if (json.contains("LevelData")) {
    check.Members(json["LevelData"], "LevelData.",
                  {"LastLevelIndex", "CurrentLevelIndex", "NextLevelIndex", "LevelLoopNumber"});
  }
  if (json.contains("EquipedWeapon") && !IsUsableWeapon(static_cast<std::int32_t>(record.EquipedWeapon))) {
    problems.push_back("EquipedWeapon: " + std::to_string(static_cast<std::int32_t>(record.EquipedWeapon)) +
                       " is no weapon the game knows");
  }

  const auto weaponName = [](std::int32_t v) { return ToString(static_cast<UsableWeapon>(v)); };
  const auto itemName = [](std::int32_t v) { return ToString(static_cast<ItemName>(v)); };
  if (json.contains("Weapons")) {
    const Json& weapons = json["Weapons"];
    for (std::size_t i = 0; i < weapons.size(); ++i) {
      check.Members(weapons[i], "Weapons[" + std::to_string(i) + "].", {"Name", "UpgradeLevel", "Bought"});
    }
    check.Kinds(weapons, "Weapons", IsUsableWeapon, weaponName);
    for (std::size_t i = 0; i < record.Weapons.size(); ++i) {
      const int level = record.Weapons[i].UpgradeLevel;
      if (level < 0 || level > WeaponData::UpgradeLevels) {
        problems.push_back("Weapons[" + std::to_string(i) + "].UpgradeLevel: " + std::to_string(level) +
                           " is outside 0 to " + std::to_string(WeaponData::UpgradeLevels));
      }
    }
    for (int kind = 0; kind < UsableWeaponCount; ++kind) {
      bool listed = false;
      for (const Inventory::WeaponData& weapon : record.Weapons) listed = listed || weapon.Name == UsableWeapon(kind);
      if (!listed) problems.push_back("Weapons: no record for " + std::string(weaponName(kind)));
    }
  }
  if (json.contains("Items")) {
    const Json& items = json["Items"];
    for (std::size_t i = 0; i < items.size(); ++i) {
      check.Members(items[i], "Items[" + std::to_string(i) + "].", {"Name", "Count"});
    }
    check.Kinds(items, "Items", IsItemName, itemName);
    for (std::size_t i = 0; i < record.Items.size(); ++i) {
      if (record.Items[i].Count < 0) {
        problems.push_back("Items[" + std::to_string(i) + "].Count: " + std::to_string(record.Items[i].Count) +
                           " is negative");
      }
    }
  }
  return problems;
}
