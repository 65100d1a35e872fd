#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class AssetDatabase;
class World;
struct ObjectTree;

// Loads the scenes of the build list by key, one open scene at a time. Loading is asynchronous
// and finishes on the main thread: at the end of the frame that asks, the file is read and
// prepared (progress 0.9); at the end of the next frame every object that does not survive scene
// changes (World::DontDestroyOnLoad) is destroyed and the new scene is built and woken, and the
// operation completes. A scene with problems is not loaded at all: the problems are logged, the
// operation completes and the previous scene keeps running. Requests are served in order.
//
// The database and the settings must outlive the manager.
class SceneManager final : public WorldSystem {
 public:
  SceneManager(World& world, AssetDatabase& assets, const ProjectSettings& settings);
  ~SceneManager() override;

  AsyncOperationPtr LoadSceneAsync(std::string_view key);
  AsyncOperationPtr LoadSceneAsync(int buildIndex);
  // Destroys the open scene's objects (not the survivors) at the end of the frame.
  AsyncOperationPtr UnloadSceneAsync();

  // The open scene, or null before the first load and after an unload.
  const SceneBuildEntry* ActiveScene() const { return _active; }
  std::string_view ActiveSceneName() const { return _active ? std::string_view(_active->name) : std::string_view(); }
  int ActiveSceneBuildIndex() const { return _active ? _active->buildIndex : -1; }
  // The build list the scenes are loaded from.
  const ProjectSettings& Settings() const { return _settings; }
  bool IsLoading() const { return !_requests.empty(); }

  // Once the open scene's objects are gone, before the next one's are built.
  Event<const SceneBuildEntry&> SceneBuilding;
  // After a scene's objects have woken, before the operation completes.
  Event<const SceneBuildEntry&> SceneLoaded;

  void EndOfFrame(const FrameTime& time) override;

 private:
  struct Request {
    AsyncOperationPtr operation;
    const SceneBuildEntry* scene = nullptr;  // null: unload
    std::unique_ptr<ObjectTree> prepared;
  };

  AsyncOperationPtr Enqueue(const SceneBuildEntry* scene, bool unload, const std::string& asked);
  void Finish();

  World& _world;
  AssetDatabase& _assets;
  const ProjectSettings& _settings;
  const SceneBuildEntry* _active = nullptr;
  std::deque<Request> _requests;
};

}  // namespace engine
