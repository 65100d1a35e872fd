/*
 * Reads the project settings file into a fresh ProjectSettings and hands it over only if nothing
 * was wrong. Load opens the file and passes each section to a helper here or to a SectionReader,
 * and they all report into the same error list. List entries are checked one by one and bad ones
 * skipped, so a single run can report many problems. Layers have to be read first, because ignored
 * collisions and the navigation layer mask refer to them by name.
 */
#include "engine/content/ProjectSettingsLoader.h"

#include <cstdint>
#include <set>
#include <string_view>

#include "engine/content/ContentErrors.h"
#include "engine/content/JsonFile.h"
#include "engine/content/SectionReader.h"

namespace engine {

namespace {

constexpr std::string_view Label = "project.json";

SectionReader::Place Section(std::string name) { return {std::string(Label), std::move(name)}; }

// Fills the name table by index. An empty name marks a free index, which is why empty names are
// refused in the file.
void ReadLayers(const JsonValue& list, LayerSettings& layers, ContentErrors& errors) {
  const std::string label(Label);
  if (!list.IsArray()) {
    errors.Add(label, "layers", "expected a list of {\"index\", \"name\"}, got " + JsonFile::Describe(list));
    return;
  }
  for (std::size_t i = 0; i < list.Size(); ++i) {
    const JsonValue& layer = list[i];
    const std::string where = "layers[" + std::to_string(i) + "]";
    // A size of 2 with both keys present leaves no room for extra or repeated keys. The object
    // test comes first because Size also counts array elements.
    if (!layer.IsObject() || layer.Size() != 2 || !layer.Contains("index") || !layer["index"].IsInteger() ||
        !layer.Contains("name") || !layer["name"].IsString() || layer["name"].AsString().empty()) {
      errors.Add(label, where, "expected {\"index\": 0 to 31, \"name\": non-empty string}, got " + JsonFile::Describe(layer));
      continue;
    }
    const std::int64_t index = layer["index"].AsInteger();
    const std::string name(layer["name"].AsString());
    // The range test has to come before the table is indexed in the next branch.
    if (index < 0 || index >= LayerSettings::Count) {
      errors.Add(label, where, "layer index " + std::to_string(index) + " is outside 0 to 31");
    } else if (!layers.names[static_cast<std::size_t>(index)].empty()) {
      // The first name given to an index stays in place.
      errors.Add(label, where, "layer " + std::to_string(index) + " is named twice");
    } else if (layers.NameToLayer(name) >= 0) {
      errors.Add(label, where, "the name \"" + name + "\" is used by two layers");
    } else {
      layers.names[static_cast<std::size_t>(index)] = name;
    }
  }
}

// Switches off collisions between pairs of named layers; pairs not listed keep their default.
void ReadIgnoredCollisions(const JsonValue& list, LayerSettings& layers, ContentErrors& errors) {
  const std::string label(Label);
  if (!list.IsArray()) {
    errors.Add(label, "ignoredCollisions", "expected a list of layer name pairs, got " + JsonFile::Describe(list));
    return;
  }
  for (std::size_t i = 0; i < list.Size(); ++i) {
    const JsonValue& pair = list[i];
    const std::string where = "ignoredCollisions[" + std::to_string(i) + "]";
    // The size is tested before the elements, since indexing a JsonValue has no bounds check.
    if (!pair.IsArray() || pair.Size() != 2 || !pair[0].IsString() || !pair[1].IsString()) {
      errors.Add(label, where, "expected [\"LayerA\", \"LayerB\"], got " + JsonFile::Describe(pair));
      continue;
    }
    const int a = layers.NameToLayer(pair[0].AsString());
    const int b = layers.NameToLayer(pair[1].AsString());
    if (a < 0 || b < 0) {
      // Reports one name per pair: if both are unknown, the first.
      errors.Add(label, where, "unknown layer " + JsonFile::Describe(a < 0 ? pair[0] : pair[1]));
      continue;
    }
    layers.SetCollision(a, b, false);
  }
}

// Adds the valid scenes in file order, not sorted by build index.
void ReadScenes(const JsonValue& list, ProjectSettings& settings, ContentErrors& errors) {
  const std::string label(Label);
  if (!list.IsArray()) {
    errors.Add(label, "scenes", "expected a list of {\"buildIndex\", \"key\", \"name\", \"path\"}, got " +
                                    JsonFile::Describe(list));
    return;
  }
  // These sets span the whole list, so a clash is found however far apart the two entries are.
  std::set<int> indexes;
  std::set<std::string> keys;
  for (std::size_t i = 0; i < list.Size(); ++i) {
    const JsonValue& scene = list[i];
    const std::string where = "scenes[" + std::to_string(i) + "]";
    // Four members and four required keys together mean exactly these keys, each once.
    const bool wellFormed = scene.IsObject() && scene.Size() == 4 && scene.Contains("buildIndex") &&
                            scene["buildIndex"].IsInteger() && scene.Contains("key") && scene["key"].IsString() &&
                            scene.Contains("name") && scene["name"].IsString() && scene.Contains("path") &&
                            scene["path"].IsString();
    if (!wellFormed) {
      errors.Add(label, where, "expected {\"buildIndex\": number, \"key\", \"name\", \"path\": strings}, got " +
                                   JsonFile::Describe(scene));
      continue;
    }
    // Checked before narrowing, so no index wraps into the range.
    const std::int64_t buildIndex = scene["buildIndex"].AsInteger();
    if (buildIndex < 0 || buildIndex > ProjectSettingsLoader::MaxBuildIndex) {
      errors.Add(label, where, "build index " + std::to_string(buildIndex) + " is outside 0 to " +
                                   std::to_string(ProjectSettingsLoader::MaxBuildIndex));
      continue;
    }
    SceneBuildEntry entry{static_cast<int>(buildIndex), std::string(scene["key"].AsString()),
                          std::string(scene["name"].AsString()), std::string(scene["path"].AsString())};
    // The index is claimed before the key is tested, so an entry refused for its key still
    // occupies its index, and a later entry with that index is reported as well.
    if (!indexes.insert(entry.buildIndex).second) {
      errors.Add(label, where, "build index " + std::to_string(entry.buildIndex) + " is negative or used twice");
    } else if (entry.key.empty() || !keys.insert(entry.key).second) {
      errors.Add(label, where, "the scene key \"" + entry.key + "\" is empty or used twice");
    } else {
      settings.scenes.push_back(std::move(entry));
    }
  }
}

}  // namespace

// Returns true only when the file could be read and no error was added; on failure `settings`
// keeps its previous contents.
bool ProjectSettingsLoader::Load(const std::filesystem::path& file, ProjectSettings& settings, ContentErrors& errors) {
  const std::size_t errorsBefore = errors.Count();
  JsonDocument document;
  if (!JsonFile::Read(file, std::string(Label), document, errors)) return false;
  const JsonValue& json = document.Root();
  SectionReader root(json, Section("project"), errors,
                     {"layers", "ignoredCollisions", "physics", "navigation", "scenes"});
  if (!json.IsObject()) return false;

  // Sections and values missing from the file keep the defaults of this new object.
  ProjectSettings loaded;
  // Must stay ahead of the collisions and navigation sections, or their layer names would not be
  // found.
  if (json.Contains("layers")) ReadLayers(json["layers"], loaded.layers, errors);
  if (json.Contains("ignoredCollisions")) ReadIgnoredCollisions(json["ignoredCollisions"], loaded.layers, errors);
  if (json.Contains("physics")) {
    SectionReader physics(json["physics"], Section("physics"), errors,
                          {"gravity", "fixedDeltaTime", "queriesHitTriggers"});
    physics.Vector("gravity", loaded.physics.gravity);
    physics.Number("fixedDeltaTime", loaded.physics.fixedDeltaTime);
    physics.Bool("queriesHitTriggers", loaded.physics.queriesHitTriggers);
  }
  if (json.Contains("navigation")) {
    SectionReader navigation(json["navigation"], Section("navigation"), errors,
                             {"agentRadius", "agentHeight", "stepHeight", "maxSlope", "cellSize", "cellHeight", "sourceLayers"});
    NavigationSettings& nav = loaded.navigation;
    navigation.Number("agentRadius", nav.agentRadius);
    navigation.Number("agentHeight", nav.agentHeight);
    navigation.Number("stepHeight", nav.stepHeight);
    navigation.Number("maxSlope", nav.maxSlope);
    navigation.Number("cellSize", nav.cellSize);
    navigation.Number("cellHeight", nav.cellHeight);
    // Takes the layers from `loaded`, since the caller's settings still hold the old ones at this
    // point.
    navigation.LayerMask("sourceLayers", loaded.layers, nav.sourceLayerMask);
  }
  if (json.Contains("scenes")) ReadScenes(json["scenes"], loaded, errors);

  // Compares with the starting count, so errors already in the list do not make a good file fail.
  // One new error discards everything read, which keeps half-loaded settings from reaching the
  // caller.
  if (errors.Count() != errorsBefore) return false;
  settings = std::move(loaded);
  return true;
}

}  // namespace engine
