#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentErrors;

// What a content server offers: for each key (a scene's key, or a group of shared files) the
// bundles that hold its files and the other keys it depends on; for each bundle its byte size and
// SHA-256 digest. The catalog is JSON:
//
//   {"catalogVersion": 1,
//    "keys": {"desert_2": {"bundles": [{"name": "desert_2-1f0c.bundle", "size": 4211, "sha256": "..."}],
//                          "dependencies": ["shared"]}, ...}}
//
// Keys the catalog does not name ship inside the game.
class ContentCatalog {
 public:
  static constexpr int Version = 1;
  // A catalog is small; anything larger is not one.
  static constexpr std::size_t MaximumBytes = 16u << 20;

  struct Bundle {
    std::string name;
    std::int64_t size = 0;
    std::string sha256;
    friend bool operator==(const Bundle&, const Bundle&) = default;
  };
  struct Entry {
    std::vector<Bundle> bundles;
    std::vector<std::string> dependencies;
  };

  // Reads and checks a catalog: every bundle name must be a plain file name (DeliveryNames), every
  // size positive, every digest 64 hexadecimal digits, every dependency a key of the catalog, and
  // one name must always mean the same bundle. False, with each problem in `errors` under `label`,
  // when anything is wrong; the catalog is then left empty.
  bool Parse(std::string_view text, const std::string& label, ContentErrors& errors);
  std::string ToJson() const;

  void Add(std::string key, Entry entry) { _keys[std::move(key)] = std::move(entry); }
  bool Contains(std::string_view key) const { return _keys.find(std::string(key)) != _keys.end(); }
  const std::map<std::string, Entry>& Keys() const { return _keys; }
  bool Empty() const { return _keys.empty(); }

  // The bundles `key` needs, its dependencies' included, each once, in dependency order (a
  // dependency's bundles before the key's own). Empty for a key the catalog does not name.
  std::vector<Bundle> BundlesFor(std::string_view key) const;
  // Whether any key names a bundle of that name.
  bool NamesBundle(std::string_view name) const;

 private:
  void Collect(const std::string& key, std::vector<std::string>& visited, std::vector<Bundle>& out) const;

  std::map<std::string, Entry> _keys;
};

}  // namespace engine
