/*
 * Loads data assets, templates and scenes from JSON, with text mounted under a key taking
 * precedence over the disk. Assets and templates are cached by normalized path, failures included,
 * so a bad file is not read again until Refresh; scenes are built anew on each call. An entry
 * enters its cache before its file is read, which lets nested loads detect cycles: refused between
 * assets and for template instances, allowed for plain template references.
 */
#include "engine/content/AssetDatabase.h"

#include "engine/content/AssetCheck.h"

#include "engine/content/ContentReader.h"
#include "engine/content/JsonFile.h"
#include "engine/content/ObjectTree.h"
#include "engine/content/ObjectTreeReader.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

AssetDatabase::AssetDatabase(const TypeRegistry& registry, std::filesystem::path contentRoot, LayerSettings layers)
    : _registry(registry), _root(std::move(contentRoot)), _layers(std::move(layers)) {}

AssetDatabase::~AssetDatabase() = default;

// Gives different spellings of a path one cache key: "a/../b.json" becomes "b.json", while
// "../b.json" keeps its leading dots and is refused. An empty result means failure, with `problem`
// filled in.
std::string AssetDatabase::Key(std::string_view path, std::string& problem) const {
  const std::filesystem::path relative = std::filesystem::path(path).lexically_normal();
  const std::string key = relative.generic_string();
  if (path.empty() || relative.is_absolute() || key.starts_with("..")) {
    problem = "\"" + std::string(path) + "\" is not a path inside the content folder";
    return {};
  }
  return key;
}

// The path is stored as given, while lookups use normalized keys, so it must already be in that
// form. Assets and templates already cached keep their old content until Refresh.
void AssetDatabase::MountFile(std::string path, std::string text) { _mounted[std::move(path)] = std::move(text); }

void AssetDatabase::UnmountFile(const std::string& path) { _mounted.erase(path); }

// Failed loads are listed too, and a path requested both as an asset and as a template appears
// twice.
std::vector<std::string> AssetDatabase::RequestedPaths() const {
  std::vector<std::string> paths;
  paths.reserve(_assets.size() + _templates.size());
  for (const auto& [key, entry] : _assets) paths.push_back(key);
  for (const auto& [key, entry] : _templates) paths.push_back(key);
  return paths;
}

void AssetDatabase::Refresh() {
  _assets.clear();
  // Template references are made from raw tree pointers, so the old trees are kept rather than
  // destroyed. Assets need no such store, as their users share ownership.
  for (auto& [key, entry] : _templates) _refreshedTemplates.push_back(std::move(entry.tree));
  _templates.clear();
}

bool AssetDatabase::ReadDocument(const std::string& key, JsonDocument& document, ContentErrors& errors) const {
  if (const auto mounted = _mounted.find(key); mounted != _mounted.end()) {
    return JsonFile::Parse(mounted->second, key, document, errors);
  }
  return JsonFile::Read(_root / key, key, document, errors);
}

bool AssetDatabase::HasFile(const std::string& key, std::string& problem) const {
  // Mounted text counts as a file, so the disk is not probed for it.
  if (_mounted.contains(key)) return true;
  std::string reason;
  switch (JsonFile::Probe(_root / key, reason)) {
    case JsonFile::Presence::File:
      return true;
    case JsonFile::Presence::Missing:
      problem = "missing file \"" + key + "\"";
      return false;
    case JsonFile::Presence::Unusable:
      problem = "cannot read \"" + key + "\": " + reason;
      return false;
  }
  return false;
}

std::shared_ptr<const void> AssetDatabase::LoadAsset(std::string_view path, std::type_index type,
                                                     ContentErrors& errors, std::string& problem) {
  const std::string key = Key(path, problem);
  if (key.empty()) return nullptr;
  // Only the first request loads. If a.json needs b.json and b.json asks for a.json, the second
  // request finds the entry still loading and is turned down.
  auto [found, inserted] = _assets.try_emplace(key);
  AssetEntry& entry = found->second;  // stays valid while nested loads add entries
  if (inserted) {
    // A missing or unreadable file has already left its own, more exact message in the entry.
    if (!LoadAssetFile(key, entry, errors) && entry.failure.empty()) {
      entry.failure = "asset \"" + key + "\" did not load (see its problems)";
    }
    // Cleared after a failure as well, so later requests get the stored failure and not the
    // message about a cycle.
    entry.loading = false;
  } else if (entry.loading) {
    // Shared pointers in a cycle would keep each other alive for ever, so cycles are refused.
    problem = "asset \"" + key + "\" refers back to itself through other assets";
    return nullptr;
  }
  if (!entry.object) {
    problem = entry.failure;
    return nullptr;
  }
  // A base class part may sit at another address than the whole object, so the pointer is
  // converted to the type asked for.
  void* typed = type == typeid(void) ? entry.object.get() : entry.type->Upcast(entry.object.get(), type);
  if (!typed) {
    const TypeInfo* wanted = _registry.Find(type);
    problem = "asset \"" + key + "\" is a " + entry.type->name + ", not a " + (wanted ? wanted->name : "fitting class");
    return nullptr;
  }
  // Points at the converted part but shares ownership of the whole object, which therefore
  // outlives a Refresh while someone holds it.
  return std::shared_ptr<const void>(entry.object, typed);
}

// Fills the entry's object and type only when everything succeeded, so a partly read asset is
// never handed out.
bool AssetDatabase::LoadAssetFile(const std::string& key, AssetEntry& entry, ContentErrors& errors) {
  if (!HasFile(key, entry.failure)) return false;
  JsonDocument document;
  if (!ReadDocument(key, document, errors)) return false;
  const JsonValue& json = document.Root();
  ContentReader reader(_registry, this, key, errors);
  if (!json.IsObject() || !json.Contains("type") || !json["type"].IsString()) {
    reader.Error("", "a data asset is an object whose \"type\" names its class");
    return false;
  }
  const std::string typeName(json["type"].AsString());
  const TypeInfo* type = _registry.Find(typeName);
  if (!type || type->isComponent || !type->createShared) {
    reader.Error(typeName, !type ? "unknown asset class" : type->isComponent ? "a component cannot be a data asset"
                                                                            : "is abstract and cannot be made");
    return false;
  }
  // Errors that nested loads add to the same list count too, so an asset fails along with one it
  // refers to.
  const std::size_t errorsBefore = errors.Count();
  std::vector<PreparedField> fields = reader.ReadFields(*type, json, typeName, {"type"});
  std::shared_ptr<void> object = type->createShared();
  // A data asset is not built as part of an object tree, so its setters get an empty scope.
  const BuildScope noObjects;
  for (const PreparedField& field : fields) field.set(field.field->access(object.get()), noObjects);
  // The class's rule runs even after a field problem (on the fields that did read), so one load
  // reports every problem of the file.
  if (type->check) {
    AssetCheck check(*this, key, typeName, errors);
    type->check(object.get(), check);
  }
  if (errors.Count() != errorsBefore) return false;
  entry.object = std::move(object);
  entry.type = type;
  return true;
}

// Searches the cached assets, comparing addresses after conversion to `type`, as LoadAsset hands
// them out. An asset loaded before the last Refresh is no longer found unless it is still the
// cached object.
std::string AssetDatabase::PathOf(const void* asset, std::type_index type) const {
  for (const auto& [key, entry] : _assets) {
    if (entry.object && entry.type->Upcast(entry.object.get(), type) == asset) return key;
  }
  return {};
}

// Null means a bad path only; other failures come back in the entry. An entry with no failure
// whose tree is not ready is still being read further up the call stack.
AssetDatabase::TemplateEntry* AssetDatabase::TemplateEntryFor(std::string_view path, ContentErrors& errors,
                                                              std::string& problem) {
  const std::string key = Key(path, problem);
  if (key.empty()) return nullptr;
  auto [found, inserted] = _templates.try_emplace(key);
  TemplateEntry& entry = found->second;
  if (!inserted) return &entry;
  // The tree exists before it is prepared, so a template may name itself in a field.
  entry.tree = std::make_unique<ObjectTree>();
  entry.tree->path = key;
  if (!HasFile(key, entry.failure)) return &entry;
  JsonDocument document;
  if (ReadDocument(key, document, errors)) {
    ObjectTreeReader(*this, *entry.tree, errors).ReadTemplate(document.Root());
  }
  if (!entry.tree->ready) entry.failure = "template \"" + key + "\" did not load (see its problems)";
  return &entry;
}

// Accepts a tree that is not ready yet, since a reference needs only its address.
TemplateRef AssetDatabase::ReferenceTemplate(std::string_view path, ContentErrors& errors, std::string& problem) {
  TemplateEntry* entry = TemplateEntryFor(path, errors, problem);
  if (!entry) return {};
  if (!entry->failure.empty()) {
    problem = entry->failure;
    return {};
  }
  return TemplateRef(entry->tree.get());
}

const ObjectTree* AssetDatabase::TemplateForInstance(std::string_view path, ContentErrors& errors,
                                                     std::string& problem) {
  TemplateEntry* entry = TemplateEntryFor(path, errors, problem);
  if (!entry) return nullptr;
  if (!entry->failure.empty()) {
    problem = entry->failure;
    return nullptr;
  }
  // An instance needs the finished contents, and a template that contained itself would never end.
  if (!entry->tree->ready) {
    problem = "template \"" + entry->tree->path + "\" contains an instance of itself";
    return nullptr;
  }
  return entry->tree.get();
}

TemplateRef AssetDatabase::LoadTemplate(std::string_view path, ContentErrors& errors) {
  std::string problem;
  const std::size_t errorsBefore = errors.Count();
  const ObjectTree* tree = TemplateForInstance(path, errors, problem);
  if (!tree) {
    // Broken content has reported its own errors by now; a missing file, a bad path or a failure
    // remembered from an earlier load has only `problem` to show.
    if (errors.Count() == errorsBefore) errors.Add(std::string(path), "", problem);
    return {};
  }
  return TemplateRef(tree);
}

// For callers that do not collect errors: they are logged, and failure shows only as an empty
// reference.
TemplateRef AssetDatabase::LoadTemplate(std::string_view path) {
  ContentErrors errors;
  TemplateRef result = LoadTemplate(path, errors);
  errors.Log();
  return result;
}

// The caller owns the tree, and null means failure with the reasons in `errors`. Assets and
// templates loaded along the way do stay cached.
std::unique_ptr<ObjectTree> AssetDatabase::PrepareScene(std::string_view path, ContentErrors& errors) {
  std::string problem;
  const std::string key = Key(path, problem);
  if (key.empty()) {
    errors.Add(std::string(path), "", problem);
    return nullptr;
  }
  auto tree = std::make_unique<ObjectTree>();
  tree->path = key;
  JsonDocument document;
  if (!ReadDocument(key, document, errors)) return nullptr;
  const JsonValue& json = document.Root();
  ObjectTreeReader(*this, *tree, errors).ReadScene(json);
  if (!tree->ready) return nullptr;
  return tree;
}

}  // namespace engine
