#pragma once

#include <filesystem>

#include "engine/core/ProjectSettings.h"

namespace engine {

class ContentErrors;

// Reads content/project.json: the layers and their collision matrix, physics and navigation
// settings, and the scene build list. Unknown keys, unknown layer names, duplicate layers, scene
// keys or build indexes, and build indexes outside 0 to MaxBuildIndex are errors; sections that are
// left out keep their defaults.
class ProjectSettingsLoader {
 public:
  // Build indexes run from 0 to this. Far more scenes than a game ships, and small enough that
  // code numbering scenes after the list's last index never overflows.
  static constexpr int MaxBuildIndex = 1023;

  static bool Load(const std::filesystem::path& file, ProjectSettings& settings, ContentErrors& errors);
};

}  // namespace engine
