#pragma once

#include <string>
#include <vector>

struct SaveData;

// What a sound save record holds beyond the types its reader checks: an equipped weapon and
// weapon and item kinds that the game knows, upgrade levels from 0 to WeaponData::UpgradeLevels,
// and no negative count. The game repairs every record it loads by these rules and
// `dustline-save validate` reports by them, so the two never disagree on a value.
class SaveDataRules {
 public:
  // Brings every value into its range and keeps everything else: an unknown equipped weapon
  // becomes the rifle, upgrade levels are clamped, records of unknown kinds are dropped, negative
  // counts become 0. Returns one line per repaired field, named as in the file ("Items[2].Count:
  // -3 is negative; it becomes 0"); none for a sound record.
  static std::vector<std::string> Repair(SaveData& record);
};
