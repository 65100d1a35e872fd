#pragma once

#include <filesystem>
#include <string>

#include "app/common/ContentFolder.h"

namespace engine::testing {

// The game's own content folder, found as the programs find it (app::ContentFolder): CTest's
// $DUSTLINE_CONTENT_DIR, ./content, and at last the source tree's, so a test program started by
// hand from any folder reads the same content as under CTest.
inline std::filesystem::path ShippedContent() {
  std::string problem;
  return app::ContentFolder::Find({}, problem).value_or("content");
}

}  // namespace engine::testing
