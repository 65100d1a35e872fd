/*
 * Starts a goal: the controller is stored before StartTask runs, since concrete goals reach the
 * world through it.
 */
#include "game/level/LevelTask.h"

#include "engine/content/TypeBuilder.h"

LevelTask::~LevelTask() = default;

void LevelTask::Initialize(LevelTaskManager& taskManager) {
  _taskManager = &taskManager;
  StartTask();
}

void LevelTask::Describe(engine::TypeBuilder<LevelTask>& /*type*/) {}
