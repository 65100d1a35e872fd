#pragma once

#include <filesystem>

#include "engine/core/ProjectSettings.h"

namespace engine {

class ContentErrors;

// Reads content/project.json: the layers and their collision matrix, physics and navigation
// settings, and the scene build list. Unknown keys, unknown layer names, duplicate layers, scene
// keys or build indexes are errors; sections that are left out keep their defaults.
class ProjectSettingsLoader {
 public:
  static bool Load(const std::filesystem::path& file, ProjectSettings& settings, ContentErrors& errors);
};

}  // namespace engine
