#pragma once

#include <string>
#include <string_view>

namespace engine {
template <class T>
class TypeBuilder;
}

// An authored reference to a scene: its key in the build list and the content catalog
// ({"scenePath": "menu"}).
class SceneReference {
 public:
  static void Describe(engine::TypeBuilder<SceneReference>& type);

  SceneReference() = default;
  explicit SceneReference(std::string scenePath) : scenePath(std::move(scenePath)) {}

  const std::string& ScenePath() const { return scenePath; }
  void SetScenePath(std::string path) { scenePath = std::move(path); }
  // The key, as log lines name the scene.
  const std::string& ToString() const { return scenePath; }

  std::string scenePath;
};
