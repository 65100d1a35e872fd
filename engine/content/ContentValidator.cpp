#include "engine/content/ContentValidator.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>
#include <system_error>

#include "engine/content/AssetDatabase.h"
#include "engine/content/JsonFile.h"
#include "engine/content/ObjectTree.h"
#include "engine/content/ProjectSettingsLoader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/services/delivery/DeliverySettings.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 3> ContentFolders = {"scenes", "templates", "assets"};

// Walks the content folders for .json files. Everything in them the file system refuses to show
// (a folder that cannot be listed, a loop of links, a name too long) is a problem, so a check never
// reports clean over files it could not see. A list of pending folders instead of recursion keeps
// any depth of folders off the stack, and links to folders are not followed, so a link back up the
// tree cannot make the walk loop.
class ContentWalk {
 public:
  ContentWalk(const fs::path& root, ContentValidator::Report& report) : _root(root), _report(report) {}

  std::vector<std::string> Files() {
    for (const std::string_view folder : ContentFolders) {
      std::error_code error;
      const fs::path start = _root / folder;
      if (fs::symlink_status(start, error).type() == fs::file_type::not_found) continue;
      _pending.push_back(start);
    }
    while (!_pending.empty()) {
      const fs::path folder = std::move(_pending.back());
      _pending.pop_back();
      List(folder);
    }
    ListTopLevel();
    std::sort(_files.begin(), _files.end());  // so the report reads the same on every machine
    return std::move(_files);
  }

 private:
  std::string Name(const fs::path& path) const { return path.lexically_relative(_root).generic_string(); }

  void List(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) Visit(*it);
    if (error) _report.errors.Add(Name(folder), "", "cannot read the folder: " + error.message());
  }

  void Visit(const fs::directory_entry& entry) {
    const std::string name = Name(entry.path());
    std::error_code error;
    const fs::file_status status = entry.status(error);
    if (error) {
      _report.errors.Add(name, "", "cannot read: " + error.message());
    } else if (fs::is_directory(status)) {
      if (entry.is_symlink(error)) {
        _report.notes.push_back(name + ": a link to a folder; not followed");
      } else {
        _pending.push_back(entry.path());
      }
    } else if (entry.path().extension() == ".json") {
      if (fs::is_regular_file(status)) {
        _files.push_back(name);
      } else {
        _report.errors.Add(name, "", "cannot read: not a regular file");
      }
    }
  }

  // Only the top level: the folder may be anything (a mistyped path, "/"), and nothing below it
  // but the content folders is content.
  void ListTopLevel() {
    std::error_code error;
    fs::directory_iterator it(_root, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
      const std::string name = Name(it->path());
      std::error_code ignored;
      if (name == DeliverySettings::FileName) {
        DeliverySettings settings;
        DeliverySettings::Load(it->path(), settings, _report.errors);
      } else if (it->path().extension() == ".json" && name != "project.json" && it->is_regular_file(ignored)) {
        _report.notes.push_back(name + ": not a scene, template or data asset; not checked");
      }
    }
    if (error) _report.errors.Add(_root.string(), "", "cannot read the folder: " + error.message());
  }

  const fs::path& _root;
  ContentValidator::Report& _report;
  std::vector<fs::path> _pending;
  std::vector<std::string> _files;
};

}  // namespace

ContentValidator::Report ContentValidator::Check(const TypeRegistry& registry, const std::filesystem::path& contentRoot) {
  Report report;
  std::error_code error;
  if (!std::filesystem::is_directory(contentRoot, error)) {
    report.errors.Add(contentRoot.string(), "", error ? "cannot read: " + error.message() : "not a folder");
    return report;
  }
  registry.Check(report.errors);

  ProjectSettings settings;
  ProjectSettingsLoader::Load(contentRoot / "project.json", settings, report.errors);
  AssetDatabase assets(registry, contentRoot, settings.layers);

  std::set<std::string> scenes;
  for (const std::string& file : ContentWalk(contentRoot, report).Files()) {
    const std::string folder = file.substr(0, file.find('/'));
    if (folder == "scenes") {
      assets.PrepareScene(file, report.errors);
      scenes.insert(file);
      ++report.scenes;
    } else if (folder == "templates") {
      assets.LoadTemplate(file, report.errors);
      ++report.templates;
    } else {
      std::string problem;
      const std::size_t errorsBefore = report.errors.Count();
      if (!assets.LoadAsset(file, typeid(void), report.errors, problem) && report.errors.Count() == errorsBefore) {
        report.errors.Add(file, "", problem);
      }
      ++report.assets;
    }
  }

  for (const SceneBuildEntry& scene : settings.scenes) {
    const std::string path = std::filesystem::path(scene.path).lexically_normal().generic_string();
    const std::string named = "scene \"" + scene.key + "\" (build index " + std::to_string(scene.buildIndex) + ")";
    std::string problem;
    switch (JsonFile::Probe(contentRoot / path, problem)) {
      case JsonFile::Presence::Missing:
        report.notes.push_back(named + " is not authored yet: " + path);
        break;
      case JsonFile::Presence::Unusable:
        report.errors.Add("project.json", "", named + ": cannot read " + path + ": " + problem);
        break;
      case JsonFile::Presence::File:
        if (!scenes.contains(path)) {
          assets.PrepareScene(path, report.errors);
          ++report.scenes;
        }
        break;
    }
  }
  return report;
}

}  // namespace engine
