/*
 * Reads a catalog from JSON, writes it back, and answers which bundles a key needs. Parse accepts
 * all or nothing: EntryReader adds problems to the shared error list and goes on where it can, so
 * one run reports many of them, and the error count at the end decides whether the keys are kept.
 * Lookups then walk the dependencies recursively, listing a dependency's bundles before those of
 * the key that needs it.
 */
#include "engine/services/delivery/ContentCatalog.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/content/ContentErrors.h"
#include "engine/content/JsonFile.h"
#include "engine/services/delivery/DeliveryNames.h"
#include "engine/services/delivery/Sha256.h"

namespace engine {

namespace {

// Reads one key's entry; problems go to `errors` with the key and field as the place.
class EntryReader {
 public:
  EntryReader(const std::string& label, ContentErrors& errors) : _label(label), _errors(errors) {}

  bool Read(std::string_view key, const JsonValue& json, ContentCatalog::Entry& entry) {
    const std::string where = "keys." + std::string(key);
    // Does not return, so a badly named key still has its entry checked.
    if (!DeliveryNames::IsBundleName(key)) Fail(where, "a key is a plain name (letters, digits, '.', '_', '-')");
    if (!json.IsObject()) return Fail(where, "an entry is an object with \"bundles\" and \"dependencies\"");
    const JsonValue* bundles = json.Find("bundles");
    if (!bundles || !bundles->IsArray()) return Fail(where + ".bundles", "a list of bundles is needed");
    for (std::size_t i = 0; i < bundles->Size(); ++i) {
      ContentCatalog::Bundle bundle;
      // A bad bundle is left out of the entry, but its error is already counted and will make the
      // whole parse fail.
      if (ReadBundle(where + ".bundles[" + std::to_string(i) + "]", (*bundles)[i], bundle)) {
        entry.bundles.push_back(std::move(bundle));
      }
    }
    // Optional: an entry without this field depends on nothing.
    if (const JsonValue* dependencies = json.Find("dependencies")) {
      if (!dependencies->IsArray()) return Fail(where + ".dependencies", "a list of keys is needed");
      for (const JsonValue& dependency : dependencies->Elements()) {
        if (!dependency.IsString()) {
          Fail(where + ".dependencies", "a dependency is a key, got " + JsonFile::Describe(dependency));
        } else {
          entry.dependencies.emplace_back(dependency.AsString());
        }
      }
    }
    return true;
  }

 private:
  bool ReadBundle(const std::string& where, const JsonValue& json, ContentCatalog::Bundle& bundle) {
    const JsonValue* name = json.IsObject() ? json.Find("name") : nullptr;
    const JsonValue* size = json.IsObject() ? json.Find("size") : nullptr;
    const JsonValue* sha256 = json.IsObject() ? json.Find("sha256") : nullptr;
    if (!name || !size || !sha256) return Fail(where, "a bundle is an object with \"name\", \"size\" and \"sha256\"");
    bundle.name = std::string(name->AsString());
    // A size that is not an integer becomes 0, so the one test for sizes above 0 also catches a
    // wrong type.
    bundle.size = size->IsInteger() ? size->AsInteger() : 0;
    bundle.sha256 = std::string(sha256->AsString());
    // Cleared by each failing test rather than returned at once, so a bundle with a bad name and a
    // bad digest gets both errors.
    bool good = true;
    if (!name->IsString() || !DeliveryNames::IsBundleName(bundle.name)) {
      good = Fail(where + ".name", JsonFile::Describe(*name) +
                                       " is not a plain file name (letters, digits, '.', '_', '-'; no paths)");
    }
    if (bundle.size <= 0) good = Fail(where + ".size", "a size is a whole number of bytes above 0");
    if (!Sha256::IsDigest(bundle.sha256)) good = Fail(where + ".sha256", "a digest is 64 lower-case hexadecimal digits");
    return good;
  }

  // Returns false so that a caller can report and give up in one statement.
  bool Fail(const std::string& where, std::string message) {
    _errors.Add(_label, where, std::move(message));
    return false;
  }

  // A reference, so the label must outlive the reader; Parse keeps both within one call.
  const std::string& _label;
  ContentErrors& _errors;
};

}  // namespace

bool ContentCatalog::Parse(std::string_view text, const std::string& label, ContentErrors& errors) {
  // Cleared before the first check, so every early return leaves an empty catalog, not the
  // previous one.
  _keys.clear();
  const std::size_t errorsBefore = errors.Count();
  // Tested before parsing, so an oversized text costs no parsing work.
  if (text.size() > MaximumBytes) {
    errors.Add(label, "", "larger than a catalog may be (" + std::to_string(MaximumBytes) + " bytes)");
    return false;
  }
  JsonDocument document;
  if (!JsonFile::Parse(text, label, document, errors)) return false;
  const JsonValue& root = document.Root();
  const JsonValue* version = root.IsObject() ? root.Find("catalogVersion") : nullptr;
  const JsonValue* keys = root.IsObject() ? root.Find("keys") : nullptr;
  // Carries on after a wrong version, so problems in the keys are reported in the same run.
  if (!version || !version->IsInteger() || version->AsInteger() != Version) {
    errors.Add(label, "catalogVersion", "this game reads catalogs of version " + std::to_string(Version));
  }
  if (!keys || !keys->IsObject()) {
    errors.Add(label, "keys", "a catalog has an object of keys");
    return false;
  }
  EntryReader reader(label, errors);
  std::map<std::string, Bundle> byName;
  for (const JsonValue::Member& member : keys->Members()) {
    Entry entry;
    reader.Read(member.key, member.value, entry);
    for (const Bundle& bundle : entry.bundles) {
      // Keeps the first bundle seen under a name. Two keys may list the same bundle, but the same
      // name with size 10 in one and 12 in the other is an error, because later lookups go by name
      // alone.
      const auto [known, inserted] = byName.try_emplace(bundle.name, bundle);
      if (!inserted && !(known->second == bundle)) {
        errors.Add(label, "keys." + std::string(member.key), "bundle \"" + bundle.name + "\" is listed twice with different sizes or digests");
      }
    }
    _keys[std::string(member.key)] = std::move(entry);
  }
  // A second pass, once every key is stored, so an entry may depend on a key that comes after it
  // in the text.
  for (const auto& [key, entry] : _keys) {
    for (const std::string& dependency : entry.dependencies) {
      if (!Contains(dependency)) errors.Add(label, "keys." + key + ".dependencies", "no key \"" + dependency + "\" in the catalog");
    }
  }
  if (errors.Count() == errorsBefore) return true;
  _keys.clear();
  return false;
}

std::string ContentCatalog::ToJson() const {
  // The ordered type keeps insertion order, so the version is written before the keys and a
  // bundle's fields stay as listed here.
  nlohmann::ordered_json keys = nlohmann::ordered_json::object();
  for (const auto& [key, entry] : _keys) {
    nlohmann::ordered_json bundles = nlohmann::ordered_json::array();
    for (const Bundle& bundle : entry.bundles) {
      bundles.push_back({{"name", bundle.name}, {"size", bundle.size}, {"sha256", bundle.sha256}});
    }
    keys[key] = {{"bundles", bundles}, {"dependencies", entry.dependencies}};
  }
  nlohmann::ordered_json root = {{"catalogVersion", Version}, {"keys", keys}};
  return root.dump(2) + "\n";
}

// An unknown key gives an empty list, the same as a key that has no bundles.
std::vector<ContentCatalog::Bundle> ContentCatalog::BundlesFor(std::string_view key) const {
  std::vector<std::string> visited;
  std::vector<Bundle> bundles;
  Collect(std::string(key), visited, bundles);
  return bundles;
}

void ContentCatalog::Collect(const std::string& key, std::vector<std::string>& visited, std::vector<Bundle>& out) const {
  const auto found = _keys.find(key);
  if (found == _keys.end() || std::find(visited.begin(), visited.end(), key) != visited.end()) return;
  // Marked before the recursion: if A depends on B and B on A, the second visit to A returns at
  // once instead of recursing forever.
  visited.push_back(key);
  // Dependencies come first: for a scene that depends on "shared", the list is the shared bundle,
  // then the scene's own.
  for (const std::string& dependency : found->second.dependencies) Collect(dependency, visited, out);
  for (const Bundle& bundle : found->second.bundles) {
    // Two keys can list the same bundle, and it should appear in the result once.
    const bool listed = std::any_of(out.begin(), out.end(), [&](const Bundle& b) { return b.name == bundle.name; });
    if (!listed) out.push_back(bundle);
  }
}

// Compares whole names, so a bundle with the same key but another digest in its name does not
// match.
bool ContentCatalog::NamesBundle(std::string_view name) const {
  for (const auto& [key, entry] : _keys) {
    for (const Bundle& bundle : entry.bundles) {
      if (bundle.name == name) return true;
    }
  }
  return false;
}

}  // namespace engine
