/*
 * Checks the authored loot in the scene files without running the game. For each scene it walks
 * the object tree, finds the distribution systems and tests their groups for enough chests, chests
 * used twice, amounts below 1 and templates that cannot carry an amount. Problems are added to the
 * caller's error list with the file and field, and checking goes on, so one run reports them all.
 */
#include "game/items/LootContentRules.h"

#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/content/ContentErrors.h"
#include "engine/content/JsonFile.h"
#include "engine/content/JsonValue.h"

using engine::JsonValue;

namespace {

// Must equal the name that RegisterItemTypes gives the class; otherwise no system is found and the
// checks pass over the scene.
constexpr std::string_view SystemType = "ItemsDistributionSystem";

// Looks only at the components of the template's root, not at its children. An unreadable template
// counts as holding one, so it is not reported a second time here.
bool HoldsCollectable(const std::filesystem::path& contentRoot, std::string_view templatePath) {
  engine::JsonDocument document;
  engine::ContentErrors ignored;  // the loader reports a template that does not read
  if (!engine::JsonFile::Read(contentRoot / std::string(templatePath), std::string(templatePath), document, ignored)) {
    return true;
  }
  for (const JsonValue& component : document.Root()["components"].Elements()) {
    if (component["type"].AsString() == "CollectableItem") return true;
  }
  return false;
}

// Checks one scene. It keeps references to the content root and the error list, so both must
// outlive it, and its set of chest ids is why each scene needs a new instance.
class SceneCheck {
 public:
  SceneCheck(const std::filesystem::path& contentRoot, std::string file, engine::ContentErrors& errors)
      : _root(contentRoot), _file(std::move(file)), _errors(errors) {}

  void Objects(const JsonValue& objects) {
    for (const JsonValue& object : objects.Elements()) {
      for (const JsonValue& component : object["components"].Elements()) {
        if (component["type"].AsString() == SystemType) Groups(std::string(object["name"].AsString()), component);
      }
      Objects(object["children"]);
    }
  }

 private:
  void Groups(const std::string& objectName, const JsonValue& system) {
    const JsonValue& groups = system["_groups"];
    for (std::size_t g = 0; g < groups.Size(); ++g) {
      const std::string where = objectName + "/" + std::string(SystemType) + "._groups[" + std::to_string(g) + "]";
      const JsonValue& chests = groups[g]["_chests"];
      const JsonValue& items = groups[g]["_items"];
      // GroupItems gives each chest to a single kind, so 2 chests and 3 kinds would leave one kind
      // unplaced.
      if (chests.Size() < items.Size()) {
        _errors.Add(_file, where, std::to_string(chests.Size()) + " chests cannot hold " +
                                      std::to_string(items.Size()) + " kinds of loot (one pickup a chest): add chests "
                                      "or move kinds to another group");
      }
      for (const JsonValue& chest : chests.Elements()) {
        // insert reports false for an id already seen, in this group or an earlier one of the
        // scene. A chest keeps the first pickup it takes, so a second one would not be hidden in
        // it.
        if (chest.IsString() && !_dealt.insert(std::string(chest.AsString())).second) {
          _errors.Add(_file, where + "._chests",
                      "chest \"" + std::string(chest.AsString()) + "\" is dealt twice, but holds one pickup");
        }
      }
      for (std::size_t i = 0; i < items.Size(); ++i) {
        Item(where + "._items[" + std::to_string(i) + "]", items[i]);
      }
    }
  }

  void Item(const std::string& where, const JsonValue& item) {
    if (item["Count"].AsInteger() < 1) _errors.Add(_file, where + ".Count", "an amount of at least 1 is needed");
    const std::string_view templatePath = item["Template"].AsString();
    // An empty template path is passed over here without an error.
    if (!templatePath.empty() && !HoldsCollectable(_root, templatePath)) {
      _errors.Add(_file, where + ".Template",
                  "\"" + std::string(templatePath) + "\" has no CollectableItem on its root to carry the amount");
    }
  }

  const std::filesystem::path& _root;
  std::string _file;
  engine::ContentErrors& _errors;
  std::set<std::string> _dealt;  // chest ids over all groups of the scene
};

}  // namespace

void LootContentRules::Check(const std::filesystem::path& contentRoot, engine::ContentErrors& errors) {
  std::error_code error;
  // With the error code, a scenes folder that cannot be opened gives an empty walk instead of an
  // exception. Subfolders are not entered.
  for (const auto& entry : std::filesystem::directory_iterator(contentRoot / "scenes", error)) {
    if (!entry.is_regular_file(error) || entry.path().extension() != ".json") continue;
    const std::string file = "scenes/" + entry.path().filename().string();
    engine::JsonDocument document;
    engine::ContentErrors ignored;  // the scene loader reports malformed scenes
    if (!engine::JsonFile::Read(entry.path(), file, document, ignored)) continue;
    SceneCheck(contentRoot, file, errors).Objects(document.Root()["objects"]);
  }
}
