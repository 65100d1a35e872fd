/*
 * Finds the level's finish at the start, listens to its code event and completes the task when
 * that fires.
 */
#include "game/level/GetToChopperTask.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/level/FinishTrigger.h"
#include "game/level/LevelTaskManager.h"

GetToChopperTask::~GetToChopperTask() {
  // The finish may be gone before the task is; there is then nothing to unsubscribe from.
  if (FinishTrigger* trigger = _finishTrigger.Get()) {
    trigger->OnTriggeredAction.Remove(this, &GetToChopperTask::HandleFinish);
  }
}

void GetToChopperTask::StartTask() {
  // The finish may still be switched off, waiting for a trigger to reveal it.
  _finishTrigger = _taskManager->world().FindObjectOfType<FinishTrigger>(true);
  if (FinishTrigger* trigger = _finishTrigger.Get()) {
    trigger->OnTriggeredAction.Add(this, &GetToChopperTask::HandleFinish);
  }
}

void GetToChopperTask::HandleFinish() {
  // Set before completing, so code that reads the progress during completion already sees 1.
  _progress = 1.0f;
  _taskManager->ComplateTask();
}

void GetToChopperTask::Describe(engine::TypeBuilder<GetToChopperTask>& type) { type.Base<LevelTask>(); }
