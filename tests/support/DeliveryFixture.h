#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/ProjectSettingsLoader.h"
#include "engine/content/SceneManager.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/services/delivery/ContentBundler.h"
#include "engine/services/delivery/ContentDelivery.h"
#include "engine/services/delivery/ContentServer.h"
#include "tests/support/TempFolder.h"

namespace engine::testing {

// A small content folder with a shipped scene ("near") and a remote one ("far", whose template
// carries `farPadding` bytes so a download spans many frames), its bundles in a served folder,
// a loopback server over them, and a world with the delivery system over a cache folder.
//
// The remote scene's files are removed from the content folder once bundled: "far" can only load
// from a downloaded bundle.
class DeliveryFixture : public ::testing::Test {
 protected:
  static constexpr std::size_t DefaultPadding = 1 << 20;

  void SetUp() override { Prepare(DefaultPadding); }

  void Prepare(std::size_t farPadding) {
    content.Write("project.json", R"({"layers": [{"index": 0, "name": "Default"}],
      "scenes": [{"buildIndex": 0, "key": "near", "name": "Near", "path": "scenes/near.json"},
                 {"buildIndex": 1, "key": "far", "name": "Far", "path": "scenes/far.json"}]})");
    content.Write("scenes/near.json", R"({"objects": [{"template": "templates/post.json", "name": "Post"}]})");
    content.Write("templates/post.json", R"({"name": "Post"})");
    content.Write("scenes/far.json", R"({"objects": [{"template": "templates/crate.json", "name": "Crate"},
      {"template": "templates/post.json", "name": "Post"}]})");
    content.Write("templates/crate.json", "{\"name\": \"" + std::string(farPadding, 'c') + "\"}");
    ContentErrors errors;
    ASSERT_TRUE(ContentBundler::Bundle(content.Path(), {"near"}, served.Path(), bundled, errors)) << errors.ToString();
    std::filesystem::remove(content.Path() / "scenes/far.json");
    std::filesystem::remove(content.Path() / "templates/crate.json");
    ASSERT_TRUE(server.Start());
  }

  // A world as a front end makes it, over `cache` (a restart is a second call).
  void OpenWorld(const std::string& contentServer) {
    delivery = nullptr;
    world = std::make_unique<World>();
    assets.reset();
    registry = std::make_unique<TypeRegistry>();
    RegisterEngineTypes(*registry);
    ContentErrors errors;
    ASSERT_TRUE(ProjectSettingsLoader::Load(content.Path() / "project.json", settings, errors)) << errors.ToString();
    assets = std::make_unique<AssetDatabase>(*registry, content.Path(), settings.layers);
    SceneManager& scenes = world->AddSystem<SceneManager>(*world, *assets, settings);
    DeliverySettings delivering;
    delivering.contentServer = contentServer;
    delivering.retryDelaySeconds = 0.02f;
    delivering.connectTimeoutSeconds = 2.0f;
    delivering.stallTimeoutSeconds = 2.0f;
    delivery = &world->AddSystem<ContentDelivery>(delivering, cache.Path(), *assets, scenes);
  }

  // Steps frames, giving the network a moment between them, until the operation is done.
  void Await(const AsyncOperation& operation, int maxFrames = 20000) {
    for (int frame = 0; frame < maxFrames && !operation.IsDone(); ++frame) {
      world->Step(1.0f / 60.0f);
      if (!operation.IsDone()) delivery->WaitForNetwork(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(operation.IsDone());
  }

  ContentOperationPtr Refreshed() {
    ContentOperationPtr update = delivery->UpdateCatalogs();
    Await(*update);
    return update;
  }

  SceneManager& Scenes() { return *world->GetSystem<SceneManager>(); }

  TempFolder content;
  TempFolder served;
  TempFolder cache;
  ContentBundler::Result bundled;
  ContentServer server{served.Path()};
  ProjectSettings settings;
  std::unique_ptr<TypeRegistry> registry;
  std::unique_ptr<AssetDatabase> assets;
  std::unique_ptr<World> world;
  ContentDelivery* delivery = nullptr;
};

}  // namespace engine::testing
