#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentErrors.h"

namespace engine {

class TypeRegistry;

// Loads all content under a content folder the way the game would and collects every problem:
// project.json, every scene under scenes/, every template under templates/, every data asset
// under assets/, and the registrations of the classes they use.
//
// Build-list scenes whose file does not exist yet are not errors (levels are authored over time);
// they are listed in `notes`. Loading such a scene in the game is an error. Anything under the
// content folders that cannot be read is an error, so a clean report means every file was seen.
class ContentValidator {
 public:
  struct Report {
    ContentErrors errors;
    std::vector<std::string> notes;
    int scenes = 0;
    int templates = 0;
    int assets = 0;
  };

  static Report Check(const TypeRegistry& registry, const std::filesystem::path& contentRoot);
};

}  // namespace engine
