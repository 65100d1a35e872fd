/*
 * Works through a queue of scene requests in EndOfFrame, taking one step for the front request
 * each frame. The request's own fields tell which step is due: no scene means unload, a scene
 * without a prepared tree means read the file, and both together mean switch. Every path that ends
 * a queued request goes through Finish.
 */
#include "engine/content/SceneManager.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/ObjectTree.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
constexpr float PreparedProgress = 0.9f;
}

SceneManager::SceneManager(World& world, AssetDatabase& assets, const ProjectSettings& settings)
    : _world(world), _assets(assets), _settings(settings) {}

// Defined here because Request owns an ObjectTree through unique_ptr, and the header only
// forward-declares that type.
SceneManager::~SceneManager() = default;

AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view key) {
  return Enqueue(_settings.FindScene(key), false, "\"" + std::string(key) + "\"");
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex) {
  return Enqueue(_settings.FindScene(buildIndex), false, "with build index " + std::to_string(buildIndex));
}

AsyncOperationPtr SceneManager::UnloadSceneAsync() { return Enqueue(nullptr, true, ""); }

AsyncOperationPtr SceneManager::Enqueue(const SceneBuildEntry* scene, bool unload, const std::string& asked) {
  auto operation = std::make_shared<AsyncOperation>();
  // An unknown key also arrives as a null scene, which in the queue would mean unload; the flag
  // keeps the two apart.
  if (!unload && !scene) {
    Log::Error("SceneManager: no scene ", asked, " in the build list of project.json; the open scene stays");
    operation->Complete();
    return operation;
  }
  _requests.push_back(Request{operation, scene, nullptr});
  return operation;
}

void SceneManager::EndOfFrame(const FrameTime& /*time*/) {
  if (_requests.empty()) return;
  // This reference survives listeners that ask for more scenes below, since push_back on a deque
  // does not move its elements.
  Request& request = _requests.front();
  if (!request.scene) {
    _world.DestroySceneObjects();
    _active = nullptr;
    Finish();
    return;
  }
  if (!request.prepared) {
    ContentErrors errors;
    request.prepared = _assets.PrepareScene(request.scene->path, errors);
    if (!request.prepared) {
      errors.Log();
      Log::Error("SceneManager: scene \"", request.scene->key, "\" did not load; the open scene stays");
      Finish();
      return;
    }
    // The switch itself waits for the next frame's end, so a loading screen can show the progress.
    request.operation->SetProgress(PreparedProgress);
    return;
  }
  _world.DestroySceneObjects();
  SceneBuilding.Invoke(*request.scene);
  std::vector<GameObject*> created;
  request.prepared->Build(_world, nullptr, std::nullopt, created);
  // Set before SceneLoaded fires, so listeners that call ActiveScene get the new entry.
  _active = request.scene;
  SceneLoaded.Invoke(*_active);
  Finish();
}

void SceneManager::Finish() {
  // Popped before completing: a routine resumed by the completion may ask for the next scene.
  AsyncOperationPtr operation = std::move(_requests.front().operation);
  _requests.pop_front();
  operation->Complete();
}

}  // namespace engine
