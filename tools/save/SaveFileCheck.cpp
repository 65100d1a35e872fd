/*
 * Compares a save text with what the game itself would write and returns one line per difference.
 * The text is read twice: into a SaveData record, which settles whether the types are right, and
 * into a plain JSON tree, which still shows the members that were really there. Member names are
 * checked on the tree, repeated kinds and absent weapons on the record. The repair rules get that
 * same record last, after the checks that read it.
 */
#include "tools/save/SaveFileCheck.h"

#include <set>

#include "game/flow/SaveData.h"
#include "game/flow/SaveDataRules.h"
#include "game/flow/SaveJson.h"
#include "game/items/ItemName.h"
#include "game/items/UsableWeapon.h"

namespace {

using Json = SaveJson::Json;

struct Checker {
  // Refers to the caller's list, so findings from every check land there in the order the checks
  // run.
  std::vector<std::string>& problems;

  // The object's members must be exactly `members`.
  void Members(const Json& object, const std::string& path, std::initializer_list<const char*> members) {
    // One pass finds absent members, the next finds extra ones. The path carries its own
    // separator: "Items[2]." and "Count" give "Items[2].Count: missing".
    for (const char* member : members) {
      if (!object.contains(member)) problems.push_back(path + member + ": missing (the game reads its default)");
    }
    for (const auto& entry : object.items()) {
      bool known = false;
      for (const char* member : members) known = known || entry.key() == member;
      if (!known) problems.push_back(path + entry.key() + ": unknown member (the game ignores it)");
    }
  }

  // Each known kind appears once; unknown kinds are the value rules' to report.
  template <class Record, class IsKind>
  void Once(const std::vector<Record>& records, const std::string& path, IsKind isKind) {
    std::set<std::int32_t> seen;
    for (std::size_t i = 0; i < records.size(); ++i) {
      const auto name = static_cast<std::int32_t>(records[i].Name);
      // The kind test comes first, so an unknown kind never enters the set. The first of a
      // repeated kind passes; with kinds A, B, A only index 2 is reported.
      if (isKind(name) && !seen.insert(name).second) {
        problems.push_back(path + "[" + std::to_string(i) + "].Name: " + std::string(ToString(records[i].Name)) +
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
  Json json;
  // Whichever step fails first leaves its reason in the shared error string, and the second is
  // skipped after a failed first.
  if (!record.LoadFromJson(text, error) || !SaveJson::Parse(text, json, error)) {
    problems.push_back(error);
    return problems;  // the types are wrong: the finer checks would only repeat it
  }
  Checker check{problems};
  check.Members(json, "", {"UserData", "LevelData", "EquipedWeapon", "Weapons", "Items"});
  // An absent section was already reported at the top level, so its own members are not listed as
  // missing too.
  if (json.contains("UserData")) {
    check.Members(json["UserData"], "UserData.",
                  {"Name", "UseViewAssitance", "UseDamageNumbers", "UseMusic", "UseSoundFX"});
  }
  if (json.contains("LevelData")) {
    check.Members(json["LevelData"], "LevelData.",
                  {"LastLevelIndex", "CurrentLevelIndex", "NextLevelIndex", "LevelLoopNumber"});
  }
  if (json.contains("Weapons")) {
    const Json& weapons = json["Weapons"];
    for (std::size_t i = 0; i < weapons.size(); ++i) {
      check.Members(weapons[i], "Weapons[" + std::to_string(i) + "].", {"Name", "UpgradeLevel", "Bought"});
    }
    check.Once(record.Weapons, "Weapons", IsUsableWeapon);
    // Walks the kinds from 0 to UsableWeaponCount - 1, as a save must list each weapon, bought or
    // not. Items get no such pass, because an item kind may be absent.
    for (int kind = 0; kind < UsableWeaponCount; ++kind) {
      bool listed = false;
      for (const Inventory::WeaponData& weapon : record.Weapons) listed = listed || weapon.Name == UsableWeapon(kind);
      if (!listed) problems.push_back("Weapons: no record for " + std::string(ToString(UsableWeapon(kind))));
    }
  }
  if (json.contains("Items")) {
    const Json& items = json["Items"];
    for (std::size_t i = 0; i < items.size(); ++i) {
      check.Members(items[i], "Items[" + std::to_string(i) + "].", {"Name", "Count"});
    }
    check.Once(record.Items, "Items", IsItemName);
  }
  // The values the game would repair on load, in the words of its log.
  for (std::string& repair : SaveDataRules::Repair(record)) problems.push_back(std::move(repair));
  return problems;
}
