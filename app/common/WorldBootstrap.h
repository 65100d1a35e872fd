#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/TypeRegistry.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshDebugDump.h"
#include "game/items/UsableWeapon.h"

namespace engine {
class AssetDatabase;
class ContentDelivery;
class ContentErrors;
class SceneManager;
struct SceneBuildEntry;
}  // namespace engine

namespace app {

// The world a front end runs: the project settings and content of one content folder, every class
// content may name, and the engine systems in the order the frame calls them (input, screen,
// application, physics, navigation, animation, render state, audio, UI events, scenes). The
// desktop player and the headless simulator both start here, so a scene plays the same in each.
//
// Scene files under scenes/ that the build list does not name (a demo, a scene being authored) can
// be opened too: they follow the build list's entries, keyed by their file name (or by their
// content path when a build-list key already has that name).
//
// The navigation mesh follows the open scene: it is built (or read from the cache in the data
// folder) from the scene's static solid colliders whenever a scene has loaded.
class WorldBootstrap {
 public:
  struct Options {
    std::filesystem::path contentDir = "content";
    std::optional<std::filesystem::path> dataDir;  // the platform's default folder when unset
    std::optional<std::uint64_t> seed;             // the clock when unset
    std::string contentServer = {};                // empty: all content is local
    std::optional<UsableWeapon> weapon = {};       // put in the player's hands in every scene opened
  };

  explicit WorldBootstrap(const Options& options);
  ~WorldBootstrap();
  WorldBootstrap(const WorldBootstrap&) = delete;
  WorldBootstrap& operator=(const WorldBootstrap&) = delete;

  // False when project.json or the content folder could not be used (the log says why).
  bool IsReady() const { return _ready; }
  // The random seed the run was given, or the one taken from the clock.
  std::uint64_t Seed() const { return _seed; }

  engine::World& World() { return _world; }
  const std::filesystem::path& ContentDir() const { return _contentDir; }
  engine::SceneManager& Scenes() { return *_scenes; }
  const engine::ProjectSettings& Settings() const { return _settings; }
  engine::AssetDatabase& Assets() { return *_assets; }
  engine::ContentDelivery& Delivery() { return *_delivery; }

  // The scene to start at: the build list's "boot" scene when it is authored, else the first
  // authored scene of the list, else the first scene file outside it, else null.
  const engine::SceneBuildEntry* StartScene() const;
  // A key (of the build list or of a scene file outside it), or a scene file by its content path,
  // its path on disk inside the content folder or its name under scenes/. Null, with a log line,
  // when it names no scene.
  const engine::SceneBuildEntry* FindScene(std::string_view keyOrPath) const;
  // Loads the scene and steps frames of `deltaTime` until it is open; a level's run then waits for
  // its start control, as after the menu's START. The content delivery objects (scene loader, download manager, request
  // override) are made first when the content has them and no boot scene made them. With a
  // content server, a scene that does not ship with the game (delivery.json) and whose content is
  // not on the device is downloaded and checked first.
  // False when the scene could not be downloaded or loaded; the log says why.
  bool OpenScene(const engine::SceneBuildEntry& scene, float deltaTime);

  // Reads the scene again from its files, for an author editing them: every asset and template
  // loads afresh, and the main camera keeps its place. When the content has problems they go to
  // `errors` and the scene that was open keeps running; false then.
  bool ReloadScene(const engine::SceneBuildEntry& scene, float deltaTime, engine::ContentErrors& errors);

  // The open scene's navigation polygons, refreshed after each scene load; empty without a mesh.
  const engine::NavMeshDebugDump& NavigationDump() const { return _navigationDump; }

  // The content path of a file given on the command line: relative to the content folder, or
  // empty when the file lies outside it.
  std::string ContentPath(std::string_view path) const;

 private:
  void AddSceneFilesOutsideBuildList();
  void OnSceneLoaded(const engine::SceneBuildEntry& scene);
  void EnsureDeliveryServices(float deltaTime);
  bool DownloadIfRemote(const engine::SceneBuildEntry& scene, float deltaTime);

  // Gives the player the weapon of the options, in place of the inventory's choice.
  void HandOverWeapon(const engine::SceneBuildEntry& scene);

  bool _ready = false;
  std::optional<UsableWeapon> _weapon;
  std::uint64_t _seed = 0;
  std::filesystem::path _contentDir;
  engine::ProjectSettings _settings;
  engine::TypeRegistry _registry;
  std::unique_ptr<engine::AssetDatabase> _assets;
  engine::World _world;
  engine::SceneManager* _scenes = nullptr;
  engine::ContentDelivery* _delivery = nullptr;
  engine::NavMeshDebugDump _navigationDump;
};

}  // namespace app
