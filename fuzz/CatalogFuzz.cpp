// Any text as the bundle catalog a content server sends. Beyond not crashing, the reader keeps
// what it promises: it fails exactly when it reports a problem and then holds nothing; what it
// accepts has plain bundle names, positive sizes, digests, dependencies that are keys of the
// catalog and one bundle per name; it writes out as a catalog that reads back the same; and the
// bundles a key needs come each once, its own among them.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "engine/content/ContentErrors.h"
#include "engine/services/delivery/ContentCatalog.h"
#include "engine/services/delivery/DeliveryNames.h"
#include "engine/services/delivery/Sha256.h"
#include "fuzz/ScratchFolder.h"

namespace {

bool SameKeys(const engine::ContentCatalog& a, const engine::ContentCatalog& b) {
  if (a.Keys().size() != b.Keys().size()) return false;
  for (auto left = a.Keys().begin(), right = b.Keys().begin(); left != a.Keys().end(); ++left, ++right) {
    if (left->first != right->first || left->second.bundles != right->second.bundles ||
        left->second.dependencies != right->second.dependencies) {
      return false;
    }
  }
  return true;
}

void CheckAccepted(const engine::ContentCatalog& catalog) {
  std::set<std::string> names;
  for (const auto& [key, entry] : catalog.Keys()) {
    fuzz::Expect(engine::DeliveryNames::IsBundleName(key), "every key is a plain name");
    for (const engine::ContentCatalog::Bundle& bundle : entry.bundles) {
      fuzz::Expect(engine::DeliveryNames::IsBundleName(bundle.name), "every bundle name is a plain file name");
      fuzz::Expect(bundle.size > 0, "every bundle size is above 0");
      fuzz::Expect(engine::Sha256::IsDigest(bundle.sha256), "every digest is 64 hexadecimal digits");
      fuzz::Expect(catalog.NamesBundle(bundle.name), "the catalog names each of its bundles");
    }
    for (const std::string& dependency : entry.dependencies) {
      fuzz::Expect(catalog.Contains(dependency), "every dependency is a key of the catalog");
    }
    names.clear();
    const auto needed = catalog.BundlesFor(key);
    for (const engine::ContentCatalog::Bundle& bundle : needed) {
      fuzz::Expect(names.insert(bundle.name).second, "a key needs each bundle once");
    }
    for (const engine::ContentCatalog::Bundle& own : entry.bundles) {
      fuzz::Expect(names.count(own.name) == 1, "a key needs its own bundles");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::ContentCatalog catalog;
  catalog.Add("untouched", {});
  engine::ContentErrors errors;
  const bool parsed = catalog.Parse(text, "catalog.json", errors);
  fuzz::Expect(parsed == errors.Empty(), "the read fails exactly when it reports a problem");
  if (!parsed) {
    fuzz::Expect(catalog.Empty(), "a refused catalog holds nothing");
    return 0;
  }
  CheckAccepted(catalog);
  engine::ContentCatalog again;
  engine::ContentErrors againErrors;
  fuzz::Expect(again.Parse(catalog.ToJson(), "written", againErrors), "a catalog read in writes out as one that reads");
  fuzz::Expect(SameKeys(catalog, again), "a catalog written out reads back the same");
  return 0;
}
