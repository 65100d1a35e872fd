/*
 * Splits the project's scenes into shipped and remote, walks the references of each, and packs
 * what only the remote ones need. One walker serves all scenes, so it caches the text and JSON of
 * each file, and packing later takes the text from that cache. Problems found while walking are
 * gathered and stop the run before anything is written. Output then goes in order: bundles,
 * catalog, catalog hash, and last the removal of stale bundles.
 */
#include "engine/services/delivery/ContentBundler.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/content/ContentErrors.h"
#include "engine/content/JsonFile.h"
#include "engine/content/ProjectSettingsLoader.h"
#include "engine/services/delivery/ContentBundle.h"
#include "engine/services/delivery/DeliveryNames.h"
#include "engine/services/delivery/Sha256.h"

namespace engine {

namespace {

constexpr std::size_t DigestPrefix = 12;
constexpr std::string_view BundleSuffix = ".bundle";

// Follows the content paths that files name, from a scene file outwards.
class ReferenceWalker {
 public:
  ReferenceWalker(const std::filesystem::path& root, ContentErrors& errors) : _root(root), _errors(errors) {}

  // The scene's file and everything it needs, by content path.
  std::set<std::string> Closure(const std::string& scene) {
    // Doubles as the visited set: a path already in it is skipped, so files that name each other
    // do not loop.
    std::set<std::string> files;
    std::vector<std::string> pending{scene};
    while (!pending.empty()) {
      const std::string path = std::move(pending.back());
      pending.pop_back();
      if (!files.insert(path).second) continue;
      const nlohmann::json* json = Parsed(path);
      if (json) Collect(*json, pending);
    }
    return files;
  }

  // Meant for paths that Closure has returned; an unknown path would yield an empty text.
  const std::string& Text(const std::string& path) { return _texts[path]; }

 private:
  const nlohmann::json* Parsed(const std::string& path) {
    // A template that three scenes name is read and parsed once.
    if (const auto found = _parsed.find(path); found != _parsed.end()) return &found->second;
    std::string& text = _texts[path];
    if (!JsonFile::ReadText(_root / path, text)) {
      _errors.Add(path, "", "cannot read it");
      return nullptr;
    }
    // With exceptions off, bad JSON comes back as a discarded value, which is tested next.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
      _errors.Add(path, "", "not JSON (dustline-content check says where)");
      return nullptr;
    }
    // Map nodes do not move, so the pointer stays valid as more files are added.
    return &_parsed.emplace(path, std::move(json)).first->second;
  }

  void Collect(const nlohmann::json& json, std::vector<std::string>& pending) const {
    if (json.is_string()) {
      const std::string& text = json.get_ref<const std::string&>();
      std::error_code error;
      // The path rule is tested before the text is joined to the root, so no string can lead the
      // walk outside the content folder. A string that names no existing file is taken as ordinary
      // text, not as an error.
      if (text.ends_with(".json") && DeliveryNames::IsContentPath(text) &&
          std::filesystem::is_regular_file(_root / text, error)) {
        pending.push_back(text);
      }
    } else if (json.is_structured()) {
      // Iterating an object visits its values, so a path used as a member name is not followed.
      for (const nlohmann::json& element : json) Collect(element, pending);
    }
  }

  const std::filesystem::path& _root;
  ContentErrors& _errors;
  std::map<std::string, nlohmann::json> _parsed;
  std::map<std::string, std::string> _texts;
};

bool WriteFile(const std::filesystem::path& file, std::string_view bytes, ContentErrors& errors) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write that fails late still shows in the stream state tested
  // below.
  out.close();
  if (!out) errors.Add(file.string(), "", "cannot write it");
  return static_cast<bool>(out);
}

}  // namespace

bool ContentBundler::Bundle(const std::filesystem::path& contentDir, const std::vector<std::string>& shippedScenes,
                            const std::filesystem::path& outDir, Result& result, ContentErrors& errors) {
  // The caller's list may already hold errors; only those added here count.
  const std::size_t errorsBefore = errors.Count();
  ProjectSettings settings;
  if (!ProjectSettingsLoader::Load(contentDir / "project.json", settings, errors)) return false;
  ReferenceWalker walker(contentDir, errors);

  std::set<std::string> shippedFiles;
  std::map<std::string, std::set<std::string>> remote;  // key: the files its scene needs
  for (const SceneBuildEntry& scene : settings.scenes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(contentDir / scene.path, error)) continue;  // not authored yet
    const bool shipped = std::find(shippedScenes.begin(), shippedScenes.end(), scene.key) != shippedScenes.end();
    if (!shipped && !DeliveryNames::IsBundleName(scene.key)) {
      errors.Add("project.json", scene.key, "a remote scene's key must be a plain name to become a bundle name");
      continue;
    }
    std::set<std::string> files = walker.Closure(scene.path);
    if (shipped) {
      shippedFiles.insert(files.begin(), files.end());
    } else {
      remote[scene.key] = std::move(files);
    }
  }
  if (remote.contains(std::string(SharedKey))) errors.Add("project.json", std::string(SharedKey), "the key is reserved for shared files");
  if (errors.Count() != errorsBefore) return false;

  std::map<std::string, int> users;
  for (auto& [key, files] : remote) {
    // Shipped files go before the counting, so they add no users.
    std::erase_if(files, [&](const std::string& file) { return shippedFiles.contains(file); });
    for (const std::string& file : files) ++users[file];
  }
  std::map<std::string, ContentBundle::Files> packs;  // key: its files
  for (const auto& [key, files] : remote) {
    for (const std::string& file : files) {
      // If scene A needs a.json and t.json, and B needs b.json and t.json, t.json has 2 users and
      // goes to the shared pack, while the others stay with their scenes.
      packs[users[file] > 1 ? std::string(SharedKey) : key][file] = walker.Text(file);
    }
  }

  std::error_code error;
  // A failure here is not reported by itself; it shows when the first file cannot be written.
  std::filesystem::create_directories(outDir, error);
  result = Result{};
  for (const auto& [key, files] : packs) {
    const std::string bytes = ContentBundle::Pack(files);
    const std::string digest = Sha256::Of(bytes);
    // A key of 6 characters gives a name of 26: 6, a dash, 12 of the digest and 7 for the suffix.
    ContentCatalog::Bundle bundle{key + "-" + digest.substr(0, DigestPrefix) + std::string(BundleSuffix),
                                  static_cast<std::int64_t>(bytes.size()), digest};
    if (!WriteFile(outDir / bundle.name, bytes, errors)) return false;
    result.bytes += bundle.size;
    ContentCatalog::Entry entry;
    entry.bundles.push_back(bundle);
    // Keeps the shared entry from depending on itself.
    if (key != SharedKey && packs.contains(std::string(SharedKey))) {
      const std::set<std::string>& needs = remote[key];
      const bool usesShared = std::any_of(needs.begin(), needs.end(), [&](const std::string& f) { return users[f] > 1; });
      if (usesShared) entry.dependencies.emplace_back(SharedKey);
    }
    result.catalog.Add(key, std::move(entry));
  }

  // Built once, so that the hash covers exactly the bytes written.
  const std::string catalog = result.catalog.ToJson();
  if (!WriteFile(outDir / "catalog.json", catalog, errors) || !WriteFile(outDir / "catalog.hash", Sha256::Of(catalog) + "\n", errors)) {
    return false;
  }
  // Collected first and removed afterwards, so the folder does not change while it is being
  // iterated.
  std::vector<std::filesystem::path> stale;
  for (auto it = std::filesystem::directory_iterator(outDir, error); !error && it != std::filesystem::directory_iterator();
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    // Only names with the bundle suffix are candidates; other files in the folder stay.
    if (name.ends_with(BundleSuffix) && !result.catalog.NamesBundle(name)) stale.push_back(it->path());
  }
  for (const std::filesystem::path& file : stale) std::filesystem::remove(file, error);
  return true;
}

}  // namespace engine
