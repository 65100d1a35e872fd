#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/ObjectTree.h"
#include "engine/content/ProjectSettingsLoader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/LayerMask.h"
#include "engine/navigation/NavMeshSourceCollector.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {

// Game code under test with real content rules: the project's layer table (content/project.json),
// a registry of every engine class plus what the test adds, a physics world, and a scratch content
// folder the test writes templates and scenes into.
class GameContentFixture {
 public:
  template <class... Registrations>
  explicit GameContentFixture(Registrations... registrations) {
    ContentErrors errors;
    ProjectSettingsLoader::Load(ShippedContent() / "project.json", project, errors);
    errors.Log();
    LayerMask::SetLayerSettings(project.layers);
    RegisterEngineTypes(registry);
    (registrations(registry), ...);
    assets = std::make_unique<AssetDatabase>(registry, folder.Path(), project.layers);
    world->AddSystem<PhysicsWorld>(project.layers, project.physics);
  }

  void Write(const std::string& path, const std::string& text) const { folder.Write(path, text); }
  // Makes a folder of the shipped content (content/templates, content/assets) part of the scratch
  // folder, so a test's own scenes can use the real templates.
  void LinkShipped(const std::string& folderName) const {
    const std::filesystem::path shipped = std::filesystem::absolute(ShippedContent() / folderName);
    std::filesystem::create_directory_symlink(shipped, folder.Path() / folderName);
  }

  // Copies one shipped file (a path below the content folder) into the scratch folder, where the
  // test's own files can sit beside it.
  void CopyShipped(const std::string& path) const {
    const std::filesystem::path copy = folder.Path() / path;
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(ShippedContent() / path, copy, std::filesystem::copy_options::overwrite_existing);
  }

  // Builds the scene file written at `path` into the world and bakes its navigation mesh.
  void BuildSceneWithNavigation(const std::string& path) {
    ContentErrors errors;
    const auto scene = assets->PrepareScene(path, errors);
    ASSERT_TRUE(scene) << errors.ToString();
    std::vector<GameObject*> created;
    scene->Build(world.world(), nullptr, std::nullopt, created);
    auto& navigation = world.world().AddSystem<NavigationSystem>();
    const NavMeshSource source = CollectNavMeshSource(world.world(), project.navigation.sourceLayerMask, path);
    ASSERT_EQ(navigation.LoadMesh(source, project.navigation), NavMeshLoadResult::Built);
  }

  // The first component T of the object with this name; a missing one fails the test.
  template <class T>
  T& Get(std::string_view name) {
    GameObject* object = world.world().Find(name);
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (!component) {
      ADD_FAILURE() << "no " << name;
      throw std::runtime_error("missing fixture object");
    }
    return *component;
  }

  // Steps frames until `done` holds (checked after each frame) or `seconds` have passed.
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    const float end = world.world().Time().Time() + seconds;
    while (world.world().Time().Time() < end) {
      world.Step();
      if (done()) return true;
    }
    return false;
  }

  ProjectSettings project;
  TypeRegistry registry;
  TempFolder folder;
  std::unique_ptr<AssetDatabase> assets;
  TestWorld world;
};

}  // namespace engine::testing
