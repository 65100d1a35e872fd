#pragma once

#include <deque>
#include <vector>

#include "engine/content/AuthoredEvent.h"
#include "engine/core/Ref.h"
#include "game/level/LevelTask.h"

namespace engine {
class Transform;
}
class FinishTrigger;
class PlayerTrigger;

// The tutorial's goal: lead the player from waypoint to waypoint in their authored order, and win
// the level at the finish, whether or not every waypoint was passed. Only the current waypoint is
// listened to, so running ahead to a later one changes nothing.
class TutorialTask : public LevelTask {
 public:
  static void Describe(engine::TypeBuilder<TutorialTask>& type);

  ~TutorialTask() override;

  LevelTasksType Type() const override { return LevelTasksType::Running; }
  float GetTaskProgress() const override { return 0.0f; }
  std::string_view ToString() const override { return "TutorialTask"; }

  // The waypoint to reach next, or null once all are passed.
  engine::Transform* CurrentTrigger() const;

 protected:
  void StartTask() override;

 private:
  void SetCurrentTrigger(PlayerTrigger& trigger);
  void ForgetCurrentTrigger();
  void HandleWaypointReached();
  void HandleFinish();

  // Fired with the new current waypoint's object; trackers and hints listen.
  engine::AuthoredEvent OnPointChanged;
  std::vector<engine::Ref<PlayerTrigger>> _triggers;
  engine::Ref<PlayerTrigger> _currentTrigger;
  std::deque<engine::Ref<PlayerTrigger>> _triggerQueue;
  engine::Ref<FinishTrigger> _finishTrigger;
};
