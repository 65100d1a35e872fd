#include "engine/content/ContentValidator.h"

#include <algorithm>
#include <set>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ObjectTree.h"
#include "engine/content/ProjectSettingsLoader.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

ContentValidator::Report ContentValidator::Check(const TypeRegistry& registry, const std::filesystem::path& contentRoot) {
  Report report;
  std::error_code error;
  if (!std::filesystem::is_directory(contentRoot, error)) {
    report.errors.Add(contentRoot.string(), "", "not a folder");
    return report;
  }
  registry.Check(report.errors);

  ProjectSettings settings;
  ProjectSettingsLoader::Load(contentRoot / "project.json", settings, report.errors);
  AssetDatabase assets(registry, contentRoot, settings.layers);

  // Sorted, so the report reads the same on every machine.
  std::vector<std::string> files;
  for (auto it = std::filesystem::recursive_directory_iterator(contentRoot, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file() && it->path().extension() == ".json") {
      files.push_back(it->path().lexically_relative(contentRoot).generic_string());
    }
  }
  std::sort(files.begin(), files.end());

  std::set<std::string> scenes;
  for (const std::string& file : files) {
    const std::string folder = file.substr(0, file.find('/'));
    if (folder == "scenes") {
      assets.PrepareScene(file, report.errors);
      scenes.insert(file);
      ++report.scenes;
    } else if (folder == "templates") {
      assets.LoadTemplate(file, report.errors);
      ++report.templates;
    } else if (folder == "assets") {
      std::string problem;
      const std::size_t errorsBefore = report.errors.Count();
      if (!assets.LoadAsset(file, typeid(void), report.errors, problem) && report.errors.Count() == errorsBefore) {
        report.errors.Add(file, "", problem);
      }
      ++report.assets;
    } else if (file != "project.json") {
      report.notes.push_back(file + ": not a scene, template or data asset; not checked");
    }
  }

  for (const SceneBuildEntry& scene : settings.scenes) {
    const std::string path = std::filesystem::path(scene.path).lexically_normal().generic_string();
    if (!std::filesystem::is_regular_file(contentRoot / path, error)) {
      report.notes.push_back("scene \"" + scene.key + "\" (build index " + std::to_string(scene.buildIndex) +
                             ") is not authored yet: " + path);
    } else if (!scenes.contains(path)) {
      assets.PrepareScene(path, report.errors);
      ++report.scenes;
    }
  }
  return report;
}

}  // namespace engine
