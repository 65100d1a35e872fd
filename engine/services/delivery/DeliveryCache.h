#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/services/delivery/ContentBundle.h"
#include "engine/services/delivery/ContentCatalog.h"

namespace engine {

class ContentErrors;

// The downloaded content on the device, in one folder of the data folder:
//
//   catalog.json       the last catalog accepted from the server
//   bundles/NAME       bundles whose size and digest matched the catalog
//   partial/NAME.part  downloads under way, resumed from where they stopped
//
// A bundle reaches bundles/ only by a rename of a checked, flushed partial file, so a crash at
// any moment leaves either the whole checked bundle or none. Bundles are checked again when read.
// Names are plain file names (DeliveryNames); no other name is ever turned into a path.
class DeliveryCache {
 public:
  static constexpr std::string_view CatalogFile = "catalog.json";

  explicit DeliveryCache(std::filesystem::path root);

  const std::filesystem::path& Root() const { return _root; }

  // False without a stored catalog, or with one that does not read (then its problems are in
  // `errors` and the file is set aside as catalog.json.corrupt).
  bool LoadCatalog(ContentCatalog& catalog, ContentErrors& errors) const;
  std::string StoredCatalogText() const;
  bool StoreCatalog(std::string_view text, std::string& error) const;

  std::filesystem::path PartialPath(std::string_view name) const;
  std::int64_t PartialSize(std::string_view name) const;
  // Whether the bundle is in the cache at its catalog size (its digest is checked when read).
  bool HasBundle(const ContentCatalog::Bundle& bundle) const;
  // Moves a finished partial download into the cache once its size and digest match the catalog;
  // otherwise removes it. False with the reason in `problem`.
  bool Accept(const ContentCatalog::Bundle& bundle, std::string& problem) const;
  // Reads a cached bundle after checking its size and digest again. A bundle that fails the check
  // is removed, so the next download fetches it afresh.
  bool ReadBundle(const ContentCatalog::Bundle& bundle, ContentBundle::Files& files, std::string& problem) const;
  // Removes bundles and partial downloads that the catalog does not name.
  void Prune(const ContentCatalog& catalog) const;

 private:
  std::filesystem::path BundlePath(std::string_view name) const;

  std::filesystem::path _root;
};

}  // namespace engine
