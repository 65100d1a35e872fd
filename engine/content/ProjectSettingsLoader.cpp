#include "engine/content/ProjectSettingsLoader.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string_view>

#include "engine/content/ContentErrors.h"
#include "engine/content/JsonFile.h"

namespace engine {

namespace {

constexpr std::string_view Label = "project.json";

// Reads one section strictly: every key must be known, every value of the right type.
class SectionReader {
 public:
  SectionReader(const Json& section, std::string name, ContentErrors& errors,
                std::initializer_list<std::string_view> keys)
      : _section(section), _name(std::move(name)), _errors(errors) {
    if (!section.is_object()) {
      Error("", "expected an object, got " + JsonFile::Describe(section));
      _valid = false;
      return;
    }
    for (const auto& [key, unused] : section.items()) {
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) Error(key, "unknown key");
    }
  }

  void Error(std::string_view key, std::string message) {
    _errors.Add(std::string(Label), key.empty() ? _name : _name + "." + std::string(key), std::move(message));
  }

  void Number(std::string_view key, float& out) {
    if (!_valid || !_section.contains(key)) return;
    const Json& value = _section[std::string(key)];
    if (value.is_number()) {
      out = value.get<float>();
    } else {
      Error(key, "expected a number, got " + JsonFile::Describe(value));
    }
  }

  void Bool(std::string_view key, bool& out) {
    if (!_valid || !_section.contains(key)) return;
    const Json& value = _section[std::string(key)];
    if (value.is_boolean()) {
      out = value.get<bool>();
    } else {
      Error(key, "expected true or false, got " + JsonFile::Describe(value));
    }
  }

  void Vector(std::string_view key, Vector3& out) {
    if (!_valid || !_section.contains(key)) return;
    const Json& value = _section[std::string(key)];
    if (value.is_array() && value.size() == 3 && value[0].is_number() && value[1].is_number() && value[2].is_number()) {
      out = Vector3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
    } else {
      Error(key, "expected [x, y, z], got " + JsonFile::Describe(value));
    }
  }

  // A list of layer names as a mask.
  void LayerMask(std::string_view key, const LayerSettings& layers, std::uint32_t& out) {
    if (!_valid || !_section.contains(key)) return;
    const Json& value = _section[std::string(key)];
    if (!value.is_array()) {
      Error(key, "expected a list of layer names, got " + JsonFile::Describe(value));
      return;
    }
    std::uint32_t mask = 0;
    for (const Json& name : value) {
      const int layer = name.is_string() ? layers.NameToLayer(name.get_ref<const std::string&>()) : -1;
      if (layer < 0) {
        Error(key, "unknown layer " + JsonFile::Describe(name));
      } else {
        mask |= 1u << static_cast<unsigned>(layer);
      }
    }
    out = mask;
  }

 private:
  const Json& _section;
  std::string _name;
  ContentErrors& _errors;
  bool _valid = true;
};

void ReadLayers(const Json& list, LayerSettings& layers, ContentErrors& errors) {
  const std::string label(Label);
  if (!list.is_array()) {
    errors.Add(label, "layers", "expected a list of {\"index\", \"name\"}, got " + JsonFile::Describe(list));
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& layer = list[i];
    const std::string where = "layers[" + std::to_string(i) + "]";
    if (!layer.is_object() || layer.size() != 2 || !layer.contains("index") || !layer["index"].is_number_integer() ||
        !layer.contains("name") || !layer["name"].is_string() || layer["name"].get_ref<const std::string&>().empty()) {
      errors.Add(label, where, "expected {\"index\": 0 to 31, \"name\": non-empty string}, got " + JsonFile::Describe(layer));
      continue;
    }
    const int index = layer["index"].get<int>();
    const std::string& name = layer["name"].get_ref<const std::string&>();
    if (index < 0 || index >= LayerSettings::Count) {
      errors.Add(label, where, "layer index " + std::to_string(index) + " is outside 0 to 31");
    } else if (!layers.names[static_cast<std::size_t>(index)].empty()) {
      errors.Add(label, where, "layer " + std::to_string(index) + " is named twice");
    } else if (layers.NameToLayer(name) >= 0) {
      errors.Add(label, where, "the name \"" + name + "\" is used by two layers");
    } else {
      layers.names[static_cast<std::size_t>(index)] = name;
    }
  }
}

void ReadIgnoredCollisions(const Json& list, LayerSettings& layers, ContentErrors& errors) {
  const std::string label(Label);
  if (!list.is_array()) {
    errors.Add(label, "ignoredCollisions", "expected a list of layer name pairs, got " + JsonFile::Describe(list));
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& pair = list[i];
    const std::string where = "ignoredCollisions[" + std::to_string(i) + "]";
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
      errors.Add(label, where, "expected [\"LayerA\", \"LayerB\"], got " + JsonFile::Describe(pair));
      continue;
    }
    const int a = layers.NameToLayer(pair[0].get_ref<const std::string&>());
    const int b = layers.NameToLayer(pair[1].get_ref<const std::string&>());
    if (a < 0 || b < 0) {
      errors.Add(label, where, "unknown layer " + JsonFile::Describe(a < 0 ? pair[0] : pair[1]));
      continue;
    }
    layers.SetCollision(a, b, false);
  }
}

void ReadScenes(const Json& list, ProjectSettings& settings, ContentErrors& errors) {
  const std::string label(Label);
  if (!list.is_array()) {
    errors.Add(label, "scenes", "expected a list of {\"buildIndex\", \"key\", \"name\", \"path\"}, got " +
                                    JsonFile::Describe(list));
    return;
  }
  std::set<int> indexes;
  std::set<std::string> keys;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& scene = list[i];
    const std::string where = "scenes[" + std::to_string(i) + "]";
    const bool wellFormed = scene.is_object() && scene.size() == 4 && scene.contains("buildIndex") &&
                            scene["buildIndex"].is_number_integer() && scene.contains("key") && scene["key"].is_string() &&
                            scene.contains("name") && scene["name"].is_string() && scene.contains("path") &&
                            scene["path"].is_string();
    if (!wellFormed) {
      errors.Add(label, where, "expected {\"buildIndex\": number, \"key\", \"name\", \"path\": strings}, got " +
                                   JsonFile::Describe(scene));
      continue;
    }
    SceneBuildEntry entry{scene["buildIndex"].get<int>(), scene["key"].get<std::string>(), scene["name"].get<std::string>(),
                          scene["path"].get<std::string>()};
    if (entry.buildIndex < 0 || !indexes.insert(entry.buildIndex).second) {
      errors.Add(label, where, "build index " + std::to_string(entry.buildIndex) + " is negative or used twice");
    } else if (entry.key.empty() || !keys.insert(entry.key).second) {
      errors.Add(label, where, "the scene key \"" + entry.key + "\" is empty or used twice");
    } else {
      settings.scenes.push_back(std::move(entry));
    }
  }
}

}  // namespace

bool ProjectSettingsLoader::Load(const std::filesystem::path& file, ProjectSettings& settings, ContentErrors& errors) {
  const std::size_t errorsBefore = errors.Count();
  Json json;
  if (!JsonFile::Read(file, std::string(Label), json, errors)) return false;
  SectionReader root(json, "project", errors, {"layers", "ignoredCollisions", "physics", "navigation", "scenes"});
  if (!json.is_object()) return false;

  ProjectSettings loaded;
  if (json.contains("layers")) ReadLayers(json["layers"], loaded.layers, errors);
  if (json.contains("ignoredCollisions")) ReadIgnoredCollisions(json["ignoredCollisions"], loaded.layers, errors);
  if (json.contains("physics")) {
    SectionReader physics(json["physics"], "physics", errors, {"gravity", "fixedDeltaTime", "queriesHitTriggers"});
    physics.Vector("gravity", loaded.physics.gravity);
    physics.Number("fixedDeltaTime", loaded.physics.fixedDeltaTime);
    physics.Bool("queriesHitTriggers", loaded.physics.queriesHitTriggers);
  }
  if (json.contains("navigation")) {
    SectionReader navigation(json["navigation"], "navigation", errors,
                             {"agentRadius", "agentHeight", "stepHeight", "maxSlope", "cellSize", "cellHeight", "sourceLayers"});
    NavigationSettings& nav = loaded.navigation;
    navigation.Number("agentRadius", nav.agentRadius);
    navigation.Number("agentHeight", nav.agentHeight);
    navigation.Number("stepHeight", nav.stepHeight);
    navigation.Number("maxSlope", nav.maxSlope);
    navigation.Number("cellSize", nav.cellSize);
    navigation.Number("cellHeight", nav.cellHeight);
    navigation.LayerMask("sourceLayers", loaded.layers, nav.sourceLayerMask);
  }
  if (json.contains("scenes")) ReadScenes(json["scenes"], loaded, errors);

  if (errors.Count() != errorsBefore) return false;
  settings = std::move(loaded);
  return true;
}

}  // namespace engine
