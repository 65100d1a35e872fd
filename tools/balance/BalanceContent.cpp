/*
 * Finds the playable levels and the weapons for sale by reading the content folder's JSON. Load
 * goes through the scenes in project.json, keeps those with a LevelManager component, then gathers
 * weapon paths from the shop scene and opens each for its name and price. `file` is pointed at
 * each file before it is read, so the single catch can name the one that failed. A missing scene
 * only adds a note; other errors discard the whole result.
 */
#include "tools/balance/BalanceContent.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

constexpr std::string_view ShopScene = "scenes/shop.json";
constexpr std::string_view WeaponFolder = "assets/weapons/";

// Failures to open and to parse both leave as exceptions, which Load turns into its `problem`
// text.
nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot be opened");
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

bool HasLevelManager(const nlohmann::json& scene) {
  // A missing key counts as an empty list, so a scene without objects is simply not a level.
  for (const nlohmann::json& object : scene.value("objects", nlohmann::json::array())) {
    for (const nlohmann::json& component : object.value("components", nlohmann::json::array())) {
      if (component.value("type", "") == "LevelManager") return true;
    }
  }
  return false;
}

// Every weapon asset the shop scene names, once each, in the order they appear.
void CollectWeaponPaths(const nlohmann::json& node, std::vector<std::string>& paths) {
  if (node.is_string()) {
    const std::string& text = node.get_ref<const std::string&>();
    // The search of the earlier paths drops repeats and keeps the first place of each.
    if (text.starts_with(WeaponFolder) && std::ranges::find(paths, text) == paths.end()) paths.push_back(text);
  } else if (node.is_structured()) {
    // Looping over an object gives its values, so keys are not tested as paths.
    for (const nlohmann::json& child : node) CollectWeaponPaths(child, paths);
  }
}

}  // namespace

std::optional<BalanceContent> BalanceContent::Load(const std::filesystem::path& contentDir, std::string& problem) {
  BalanceContent content;
  std::filesystem::path file = contentDir / "project.json";
  try {
    const nlohmann::json project = ReadJson(file);
    for (const nlohmann::json& entry : project.at("scenes")) {
      const std::string key = entry.at("key").get<std::string>();
      const std::string path = entry.at("path").get<std::string>();
      file = contentDir / path;
      // Tested before reading, since ReadJson would throw and end the whole load.
      if (!std::filesystem::exists(file)) {
        content._notes.push_back(key + ": skipped, " + path + " does not exist");
        continue;
      }
      if (HasLevelManager(ReadJson(file))) content._levels.push_back(key);
    }
    file = contentDir / ShopScene;
    std::vector<std::string> weaponPaths;
    CollectWeaponPaths(ReadJson(file), weaponPaths);
    for (const std::string& path : weaponPaths) {
      file = contentDir / path;
      const nlohmann::json weapon = ReadJson(file);
      // The scripted player keeps its distance and never buys a melee weapon.
      if (weapon.at("_type").get<std::string>() == "Bat") continue;
      content._forSale.push_back({weapon.at("_name").get<std::string>(), weapon.at("_price").get<int>()});
    }
  } catch (const std::exception& error) {
    problem = file.string() + ": " + error.what();
    return std::nullopt;
  }
  return content;
}
