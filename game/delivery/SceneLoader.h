#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/services/delivery/ContentOperation.h"
#include "game/delivery/SceneReference.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// Every scene change goes through here: one load at a time, by key, through the content delivery
// system, releasing the scene it loaded before. Created in the boot scene; survives scene changes.
//
// A load that fails (content not on the device, a scene with problems) ends its task Failed with
// the reason, logs it, keeps it as LastError for the screens to show, and leaves the loader ready
// for the next request; the open scene stays.
class SceneLoader : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<SceneLoader>& type);
  static SceneLoader* Instance() { return _instance.Get(); }

  void Awake() override;
  void OnDestroy() override;

  const SceneReference& MenuScene() const { return _menuScene; }
  bool IsLoading() const { return _isLoading; }
  const std::string& LastError() const { return _lastError; }

  // A request made while a load runs is dropped: its task ends at once, Failed.
  engine::ContentOperationPtr LoadScene(const SceneReference& reference);
  engine::ContentOperationPtr LoadMainMenu();

 private:
  engine::Routine Load(std::string key, engine::ContentOperationPtr result);

  static inline engine::Ref<SceneLoader> _instance;
  SceneReference _menuScene{"menu"};
  std::string _lastScene;
  bool _requireUnload = false;
  bool _isLoading = false;
  std::string _lastError;
};
