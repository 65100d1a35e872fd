#pragma once

#include <string_view>

class WeaponData;

// For the authoring tool: writes an edited upgrade table back into a weapon's asset file in the
// GameContent folder. Errors name the file and go to the log.
class WeaponDataWriter {
 public:
  // Replaces the file's _requiredItems and _upgrades with the weapon's, keeping every other field
  // and the field order. The file is rewritten whole (two-space indentation). The required items
  // must have been loaded through GameContent's database, which knows their paths.
  static bool WriteUpgradeTable(std::string_view resourcePath, const WeaponData& weapon);
};
