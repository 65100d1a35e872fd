#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/items/UsableWeapon.h"
#include "game/weapons/WeaponData.h"

// Loads weapon descriptions from their content files (see ContentPaths) and, for the authoring
// tool, writes an edited upgrade table back. Errors name the file and the field and go to the log.
class WeaponDataLoader {
 public:
  // "Datas/Weapons/Railgun" for UsableWeapon::Railgun.
  static std::string AssetPath(UsableWeapon weapon);

  static std::optional<WeaponData> Load(std::string_view assetPath);

  // Replaces the file's _requiredItems and _upgrades with the weapon's, keeping every other field
  // and the field order. The file is rewritten whole (two-space indentation).
  static bool WriteUpgradeTable(std::string_view assetPath, const WeaponData& weapon);
};
