/*
 * Loads a weapon's JSON asset, swaps two of its fields for the weapon's present values and writes
 * the whole document back. An unreadable file or a required item with no known path is refused
 * before the output stream opens, so a refusal leaves the file as it was.
 */
#include "game/weapons/WeaponDataWriter.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/content/RecordJson.h"
#include "engine/core/Log.h"
#include "game/flow/GameContent.h"
#include "game/weapons/WeaponData.h"

bool WeaponDataWriter::WriteUpgradeTable(std::string_view resourcePath, const WeaponData& weapon) {
  using Json = nlohmann::ordered_json;
  const std::string path = GameContent::ContentPath(resourcePath);
  const std::string file = (GameContent::Folder() / path).string();
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // The false argument turns a syntax error into a discarded value instead of an exception, so a
  // missing file and bad JSON both fail the object check below.
  Json document = in ? Json::parse(text.str(), nullptr, false) : Json();
  if (path.empty() || !document.is_object()) {
    engine::Log::Error("Asset '", resourcePath, "': ", file, " is not a readable JSON object; the upgrade table is not written");
    return false;
  }

  Json items = Json::array();
  for (const auto& item : weapon.RequiredItems()) {
    std::string itemPath = item ? GameContent::Assets().PathOf(*item) : std::string();
    if (itemPath.empty()) {
      engine::Log::Error(file, ": a required item was not loaded from the content folder; the upgrade table is not written");
      return false;
    }
    items.push_back(std::move(itemPath));
  }
  // The record writer gives the upgrade entries in content's own form (floats as their shortest
  // decimal, 1.11 rather than 1.1100000143051147).
  const Json written = Json::parse(engine::RecordJson::Write(GameContent::Registry(), weapon));
  // Assigning to a key already present keeps its place in the ordered document.
  document["_requiredItems"] = std::move(items);
  document["_upgrades"] = written["_upgrades"];

  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << document.dump(2) << '\n';
  out.close();
  // Closing flushes the stream, so a late write error shows here.
  if (!out) {
    engine::Log::Error(file, ": cannot be written");
    return false;
  }
  return true;
}
