#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/delivery/ContentCatalog.h"

namespace engine {

class ContentErrors;

// Packs the scenes of a content folder that do not ship inside the game into bundles for a
// content server, and writes the catalog that describes them.
//
// A scene needs its file and every content file it names, and what those name in turn (strings
// that are paths of .json files in the folder: templates, data assets). Files a shipped scene
// needs ship with it and are left out. A file that two or more remote scenes need goes into the
// bundle of the key "shared", on which they then depend; the rest go into the scene's own bundle.
// Bundles are named after their key and the start of their digest, so a changed bundle gets a new
// name and caches drop the old one.
//
// The output folder receives the bundles, catalog.json and catalog.hash; bundles of an earlier
// run that the new catalog does not name are removed from it.
class ContentBundler {
 public:
  static constexpr std::string_view SharedKey = "shared";

  struct Result {
    ContentCatalog catalog;
    std::int64_t bytes = 0;  // of all bundles
  };

  static bool Bundle(const std::filesystem::path& contentDir, const std::vector<std::string>& shippedScenes,
                     const std::filesystem::path& outDir, Result& result, ContentErrors& errors);
};

}  // namespace engine
