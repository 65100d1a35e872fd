#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/ContentErrors.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/ProjectSettings.h"

namespace engine {

class JsonDocument;
class TypeRegistry;
struct ObjectTree;
struct TypeInfo;

// Loads content from one content folder, by paths relative to it ("assets/weapons/rifle.json").
// Data assets and templates are loaded once and shared; scenes are prepared afresh each time.
// The database must outlive every world built from its content, since TemplateRefs point into it.
//
// Every load is strict: a problem anywhere makes it fail. The overloads without ContentErrors
// write the problems to the log; the others collect them (the validator, tests).
class AssetDatabase {
 public:
  AssetDatabase(const TypeRegistry& registry, std::filesystem::path contentRoot, LayerSettings layers = {});
  ~AssetDatabase();
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  // A data asset of class T (or of a class registered with T as a base), or null.
  template <class T>
  std::shared_ptr<const T> Load(std::string_view path, ContentErrors& errors) {
    std::string problem;
    const std::size_t errorsBefore = errors.Count();
    auto asset = LoadAsset(path, typeid(T), errors, problem);
    // Problems inside the file explain themselves; the others (missing file, wrong class) need a line.
    if (!asset && errors.Count() == errorsBefore) errors.Add(std::string(path), "", problem);
    return std::static_pointer_cast<const T>(asset);
  }
  template <class T>
  std::shared_ptr<const T> Load(std::string_view path) {
    ContentErrors errors;
    auto asset = Load<T>(path, errors);
    errors.Log();
    return asset;
  }

  // An object template ready to instantiate, or an empty handle.
  TemplateRef LoadTemplate(std::string_view path, ContentErrors& errors);
  TemplateRef LoadTemplate(std::string_view path);

  // A scene file's objects, prepared for building; null when it has problems.
  std::unique_ptr<ObjectTree> PrepareScene(std::string_view path, ContentErrors& errors);

  // The path `asset` was loaded from by this database ("assets/items/cup.json"), or empty when it
  // did not load it. For tools that write assets back.
  template <class T>
  std::string PathOf(const T& asset) const {
    return PathOf(&asset, typeid(T));
  }
  std::string PathOf(const void* asset, std::type_index type) const;

  // Files that do not lie in the content folder (a downloaded bundle's), by content path. A
  // mounted file is read instead of the folder's file of the same path; an asset or template
  // already loaded from either stays as it was loaded.
  void MountFile(std::string path, std::string text);
  void UnmountFile(const std::string& path);

  // Every content path a load has asked for since the last Refresh, loaded or failed, including
  // missing files: what a scene depends on, for watching its files.
  std::vector<std::string> RequestedPaths() const;
  // Forgets every loaded asset and template, so that the next loads read the files again. Objects
  // built before keep their assets (shared) and templates (kept alive with the database).
  void Refresh();

  const TypeRegistry& Registry() const { return _registry; }
  const std::filesystem::path& Root() const { return _root; }
  const LayerSettings& Layers() const { return _layers; }

  // For the content readers. Problems inside the loaded file go to `errors`; `problem` says in a
  // few words why the file could not be used, for the field that named it. A `type` of
  // typeid(void) accepts an asset of any class.
  std::shared_ptr<const void> LoadAsset(std::string_view path, std::type_index type, ContentErrors& errors,
                                        std::string& problem);
  // A template handle for a field: it may still be preparing (a template naming itself).
  TemplateRef ReferenceTemplate(std::string_view path, ContentErrors& errors, std::string& problem);
  // A fully prepared template to instance inside another file.
  const ObjectTree* TemplateForInstance(std::string_view path, ContentErrors& errors, std::string& problem);

 private:
  struct AssetEntry {
    bool loading = true;
    std::shared_ptr<void> object;  // null while loading and after a failure
    const TypeInfo* type = nullptr;
    std::string failure;
  };
  struct TemplateEntry {
    std::unique_ptr<ObjectTree> tree;
    std::string failure;
  };

  // The path as the database keys it (normalised, relative to the root), or empty with `problem` set.
  std::string Key(std::string_view path, std::string& problem) const;
  // False, with `problem` saying why for the field that named it, when the file at `key` is not
  // there or cannot be read.
  bool HasFile(const std::string& key, std::string& problem) const;
  // Reads the mounted file or the folder's file at `key`.
  bool ReadDocument(const std::string& key, JsonDocument& document, ContentErrors& errors) const;
  TemplateEntry* TemplateEntryFor(std::string_view path, ContentErrors& errors, std::string& problem);
  bool LoadAssetFile(const std::string& key, AssetEntry& entry, ContentErrors& errors);

  const TypeRegistry& _registry;
  std::filesystem::path _root;
  LayerSettings _layers;
  std::unordered_map<std::string, AssetEntry> _assets;
  std::unordered_map<std::string, TemplateEntry> _templates;
  std::vector<std::unique_ptr<ObjectTree>> _refreshedTemplates;  // live TemplateRefs point into these
  std::unordered_map<std::string, std::string> _mounted;
};

}  // namespace engine
