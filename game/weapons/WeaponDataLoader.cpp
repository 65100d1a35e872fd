/*
 * Converts between a weapon's content file and a WeaponData. Load reads the fields one by one,
 * then resolves the required item paths, and gives a weapon only if no error was gathered on the
 * way; otherwise it logs them and returns nothing. WriteUpgradeTable goes the other way for two
 * fields: it reads the current document first and swaps those two in it, so the file must already
 * exist and hold a JSON object.
 */
#include "game/weapons/WeaponDataLoader.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "game/flow/AssetReader.h"
#include "game/flow/ContentPaths.h"
#include "game/items/ItemDataLoader.h"

namespace {

constexpr std::size_t CostKinds = 3;

// The shortest decimal that reads back as the same float, so the file shows 1.11 and not
// 1.1100000143051147.
double ShortestDecimal(float value) {
  // Ample for the shortest form of any float. to_chars writes no terminator, so the characters go
  // through a std::string before strtod, which needs one.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof(text), value);
  return std::strtod(std::string(text, result.ptr).c_str(), nullptr);
}

void LogErrors(const std::vector<std::string>& errors) {
  for (const std::string& error : errors) engine::Log::Error(error);
}

}  // namespace

std::string WeaponDataLoader::AssetPath(UsableWeapon weapon) {
  return std::string(ContentPaths::AssetPrefix) + "Weapons/" + std::string(ToString(weapon));
}

std::optional<WeaponData> WeaponDataLoader::Load(std::string_view assetPath) {
  std::vector<std::string> errors;
  std::optional<AssetReader> in = AssetReader::Open(assetPath, errors);
  if (!in) {
    LogErrors(errors);
    return std::nullopt;
  }
  WeaponData data;
  std::vector<std::string> itemPaths;
  in->Enum("_name", data._name, UsableWeaponFromString);
  in->Float("_damage", data._damage);
  in->Float("_fireRate", data._fireRate);
  in->Float("_attackRadius", data._attackRadius);
  in->Float("_visionRadius", data._visionRadius);
  in->Float("_critChance", data._critChance);
  in->Float("_aimDeley", data._aimDeley);
  in->Float("_startShootingDeley", data._startShootingDeley);
  in->Float("_applyDamageDeley", data._applyDamageDeley);
  in->Float("_speedMultiplier", data._speedMultiplier);
  in->Float("_knockbakStrength", data._knockbakStrength);
  in->Enum("_type", data._type, WeaponTypeFromString);
  in->Int("_price", data._price);
  in->StringList("_requiredItems", itemPaths);
  in->ObjectList("_upgrades", [&](AssetReader& entry) {
    WeaponData::UpgradeData upgrade;
    entry.Float("DamageMultiplier", upgrade.DamageMultiplier);
    entry.IntList("ItemsCount", upgrade.ItemsCount);
    // The short entry is still appended; the error is what makes Load fail, and reading goes on to
    // find further mistakes.
    if (upgrade.ItemsCount.size() < CostKinds) entry.Error("ItemsCount", "needs a count for each of the three items");
    data._upgrades.push_back(std::move(upgrade));
  });
  in->Int("_startDamageVal", data._startDamageVal);
  in->Int("_endDamageVal", data._endDamageVal);
  in->Int("_startFireRateVal", data._startFireRateVal);
  in->Int("_startRangeVal", data._startRangeVal);
  in->Finish();

  if (!data._upgrades.empty() && itemPaths.size() < CostKinds) {
    in->Error("_requiredItems", "an upgrade table needs three required items");
  }
  for (const std::string& path : itemPaths) {
    if (std::optional<ItemData> item = ItemDataLoader::Load(path)) {
      data._requiredItems.push_back(std::move(*item));
    } else {
      // No early return, so every item that fails to load is named in one run.
      in->Error("_requiredItems", "item '" + path + "' could not be loaded");
    }
  }
  if (!errors.empty()) {
    LogErrors(errors);
    return std::nullopt;
  }
  return data;
}

bool WeaponDataLoader::WriteUpgradeTable(std::string_view assetPath, const WeaponData& weapon) {
  std::string text;
  std::string error;
  if (!ContentPaths::ReadAsset(assetPath, text, error)) {
    engine::Log::Error(error);
    return false;
  }
  const std::string file = ContentPaths::FileForAsset(assetPath).string();
  // The last argument turns off exceptions: malformed text gives a discarded value, which is not
  // an object and so takes the error path below.
  AssetReader::Json document = AssetReader::Json::parse(text, nullptr, false);
  if (!document.is_object()) {
    engine::Log::Error(file, ": not a JSON object; the upgrade table is not written");
    return false;
  }
  AssetReader::Json items = AssetReader::Json::array();
  for (const ItemData& item : weapon._requiredItems) items.push_back(item.AssetPath());
  AssetReader::Json upgrades = AssetReader::Json::array();
  for (const WeaponData::UpgradeData& upgrade : weapon._upgrades) {
    upgrades.push_back({{"DamageMultiplier", ShortestDecimal(upgrade.DamageMultiplier)}, {"ItemsCount", upgrade.ItemsCount}});
  }
  document["_requiredItems"] = std::move(items);
  document["_upgrades"] = std::move(upgrades);

  // Opening with trunc empties the file, so it waits until the old text is parsed and the new
  // document is complete; an earlier failure leaves the file untouched. Binary mode keeps the line
  // ends as they are on Windows.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << document.dump(2) << '\n';
  // Closing flushes the buffer, so a write that fails at that point still shows in the stream
  // state tested next.
  out.close();
  if (!out) {
    engine::Log::Error(file, ": cannot be written");
    return false;
  }
  return true;
}
