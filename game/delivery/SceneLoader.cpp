/*
 * Loads scenes by key through the content delivery system and remembers the last one it loaded, so
 * that the next load can release it. LoadScene hands the caller an operation and starts Load,
 * which finishes that operation once the delivery system's own one is over. _isLoading guards the
 * span between, and _requireUnload says whether _lastScene holds a key to release.
 */
#include "game/delivery/SceneLoader.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/delivery/ContentDelivery.h"

using namespace engine;

void SceneLoader::Awake() {
  // A second loader destroys its own object and never takes over _instance, which is why OnDestroy
  // checks before clearing it.
  if (SceneLoader* existing = Instance(); existing && existing != this) {
    world().Destroy(gameObject());
    return;
  }
  _instance = this;
  world().DontDestroyOnLoad(gameObject());
}

void SceneLoader::OnDestroy() {
  if (_instance.Get() == this) _instance = nullptr;
}

ContentOperationPtr SceneLoader::LoadScene(const SceneReference& reference) {
  if (_isLoading) return ContentOperation::Failed("scene \"" + reference.ScenePath() + "\" not loaded: another load is running");
  auto result = std::make_shared<ContentOperation>();
  StartRoutine(Load(reference.ScenePath(), result));
  return result;
}

ContentOperationPtr SceneLoader::LoadMainMenu() { return LoadScene(_menuScene); }

Routine SceneLoader::Load(std::string key, ContentOperationPtr result) {
  _isLoading = true;
  ContentDelivery* delivery = world().GetSystem<ContentDelivery>();
  ContentOperationPtr load = delivery ? nullptr : ContentOperation::Failed("this world has no content delivery system");
  if (delivery) {
    if (_requireUnload) {
      delivery->ReleaseScene(_lastScene);
      // Both are reset before the new load starts, so if that load fails the next request does not
      // release the same key again.
      _lastScene.clear();
      _requireUnload = false;
    }
    load = delivery->LoadSceneAsync(key);
  }
  co_await *load;
  // Cleared before the result is finished on either path, so whoever waits on the result can ask
  // for the next scene straight away.
  _isLoading = false;
  if (load->Status() == OperationStatus::Failed) {
    _lastError = load->Error();
    Log::Error("SceneLoader: ", _lastError);
    result->Fail(_lastError);
    co_return;
  }
  _requireUnload = true;
  _lastScene = std::move(key);
  _lastError.clear();
  result->Succeed();
}

void SceneLoader::Describe(TypeBuilder<SceneLoader>& type) { type.Field("_menuScene", &SceneLoader::_menuScene); }
