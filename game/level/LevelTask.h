#pragma once

#include <string_view>

#include "game/level/LevelTasksType.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class LevelTaskManager;

// The goal of a level: an authored setting of the level's LevelTaskManager, of one concrete kind
// with that kind's own settings. It starts watching the level before the controller's first frame
// and tells the controller once it is met; the controller turns that into a won level.
class LevelTask {
 public:
  static void Describe(engine::TypeBuilder<LevelTask>& type);

  virtual ~LevelTask();

  // Stores the controller and starts watching the level.
  void Initialize(LevelTaskManager& taskManager);

  virtual LevelTasksType Type() const = 0;
  // 0 to 1; the level manager reports it as the level's progress.
  virtual float GetTaskProgress() const = 0;
  // The kind's class name: what analytics reports as the level type.
  virtual std::string_view ToString() const = 0;

 protected:
  virtual void StartTask() = 0;

  LevelTaskManager* _taskManager = nullptr;
};
