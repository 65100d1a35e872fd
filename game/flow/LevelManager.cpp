#include "game/flow/LevelManager.h"

#include "engine/content/TypeBuilder.h"

void LevelManager::Awake() { _instance = this; }

void LevelManager::OnDestroy() {
  if (_instance.Get() == this) _instance = nullptr;
}

void LevelManager::StartLevel() {
  if (_levelStarted) return;
  _levelStarted = true;
  OnLevelStarted.Invoke();
}

void LevelManager::Describe(engine::TypeBuilder<LevelManager>& type) {
  type.Operation("StartLevel", &LevelManager::StartLevel);
}
