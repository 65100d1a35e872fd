#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/flow/LevelDataManager.h"
#include "game/flow/UserDataManager.h"
#include "game/items/Inventory.h"
#include "game/items/UsableWeapon.h"

// The save record: everything the game keeps between runs. Its JSON form is the save file,
// one object without spaces or line breaks whose members come in the order of the fields below.
//
// A fresh record has empty lists, EquipedWeapon 0, no name (an empty one), the switches off and
// the four level integers 0: reading a file overwrites only the members the file has.
struct SaveData {
  UserDataManager::UserData UserData;
  LevelDataManager::LevelData LevelData;
  UsableWeapon EquipedWeapon = UsableWeapon::Rifle;
  std::vector<Inventory::WeaponData> Weapons;
  std::vector<Inventory::ItemData> Items;

  std::string ToJson() const;

  // Overwrites the record from a save file's text: members that are missing keep their values,
  // members the record does not know are ignored, and a list in the text replaces the list whole.
  // Text that is not a JSON object (bad syntax, a number beyond any type, nesting deeper than
  // SaveJson::MaxDepth), or a known member of the wrong type (a whole number outside 32 bits
  // included), leaves the record as it was and returns false with the reason in `error`. Values
  // of the right type but out of range are read as they are: SaveDataRules repairs them.
  bool LoadFromJson(std::string_view a_Json, std::string& error);

  friend bool operator==(const SaveData&, const SaveData&) = default;
};
