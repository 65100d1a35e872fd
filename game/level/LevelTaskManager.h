#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/level/LevelTasksType.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class LevelManager;
class LevelTask;

// The level's goal controller: the one place that turns a met goal into a won level. It tells the
// level manager at most once: the first ComplateTask or FailTask finishes it and every later call
// of either is ignored.
class LevelTaskManager : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<LevelTaskManager>& type);
  // Set when the controller is created; null once it is destroyed.
  static LevelTaskManager* Instance() { return _instance.Get(); }

  LevelTaskManager();
  ~LevelTaskManager() override;

  // After the level manager was told; no listener in the game itself.
  engine::Event<> OnTaskComplated;
  engine::Event<> OnTaskFailed;

  void Awake() override;
  // Takes the level manager and starts the goal watching the level.
  void Start() override;
  void OnDestroy() override;

  // Null when the level content gave no goal.
  LevelTask* Task() const { return _levelTask.get(); }
  // Running when there is no goal.
  LevelTasksType TaskType() const;

  void ComplateTask();
  void FailTask();

 private:
  static inline engine::Ref<LevelTaskManager> _instance;
  std::unique_ptr<LevelTask> _levelTask;
  engine::Ref<LevelManager> _levelManager;
  bool _taskFinished = false;
};
