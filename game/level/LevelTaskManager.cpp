/*
 * Owns the level's goal and passes its outcome to the level manager. Start hands the goal this
 * controller, through which the goal later reports back.
 */
#include "game/level/LevelTaskManager.h"

#include "engine/content/TypeBuilder.h"
#include "game/flow/LevelManager.h"
#include "game/level/LevelTask.h"

// Defined here because the unique_ptr needs the full LevelTask type, which the header only
// declares.
LevelTaskManager::LevelTaskManager() = default;
LevelTaskManager::~LevelTaskManager() = default;

void LevelTaskManager::Awake() { _instance = this; }

void LevelTaskManager::Start() {
  _levelManager = LevelManager::Instance();
  if (_levelTask) _levelTask->Initialize(*this);
}

void LevelTaskManager::OnDestroy() {
  // Another controller may have taken over `_instance` by now, and its entry must stay.
  if (_instance.Get() == this) _instance = nullptr;
  // The goal stops listening to the level's actors now, not when the object is freed.
  _levelTask.reset();
}

LevelTasksType LevelTaskManager::TaskType() const {
  return _levelTask ? _levelTask->Type() : LevelTasksType::Running;
}

void LevelTaskManager::ComplateTask() {
  if (_taskFinished) return;
  // Set before any call out, so a listener that calls either method again is ignored.
  _taskFinished = true;
  if (LevelManager* manager = _levelManager.Get()) manager->ComplateLevel();
  OnTaskComplated.Invoke();
}

void LevelTaskManager::FailTask() {
  if (_taskFinished) return;
  _taskFinished = true;
  if (LevelManager* manager = _levelManager.Get()) manager->FailLevel();
  OnTaskFailed.Invoke();
}

void LevelTaskManager::Describe(engine::TypeBuilder<LevelTaskManager>& type) {
  type.Field("_levelTask", &LevelTaskManager::_levelTask)
      .Operation("ComplateTask", &LevelTaskManager::ComplateTask)
      .Operation("FailTask", &LevelTaskManager::FailTask);
}
