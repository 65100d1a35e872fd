/*
 * Walks a queue of waypoints by listening to one trigger at a time. StartTask fills the queue and
 * takes the first step; each firing then drops the old listener and moves on to the next live
 * waypoint. The finish has its own listener, independent of the queue.
 */
#include "game/level/TutorialTask.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/level/FinishTrigger.h"
#include "game/level/LevelTaskManager.h"
#include "game/level/PlayerTrigger.h"

TutorialTask::~TutorialTask() {
  ForgetCurrentTrigger();
  if (FinishTrigger* finish = _finishTrigger.Get()) finish->OnTriggeredAction.Remove(this, &TutorialTask::HandleFinish);
}

engine::Transform* TutorialTask::CurrentTrigger() const {
  PlayerTrigger* trigger = _currentTrigger.Get();
  return trigger ? &trigger->transform() : nullptr;
}

void TutorialTask::StartTask() {
  // Works on a copy, because the walk consumes the queue while _triggers keeps the authored order.
  _triggerQueue.assign(_triggers.begin(), _triggers.end());
  // Nothing is current yet, so this simply selects the first waypoint and announces it.
  HandleWaypointReached();
  // The finish may still be switched off, waiting for a trigger to reveal it.
  _finishTrigger = _taskManager->world().FindObjectOfType<FinishTrigger>(true);
  if (FinishTrigger* finish = _finishTrigger.Get()) finish->OnTriggeredAction.Add(this, &TutorialTask::HandleFinish);
}

void TutorialTask::SetCurrentTrigger(PlayerTrigger& trigger) {
  ForgetCurrentTrigger();
  _currentTrigger = trigger;
  trigger.OnTriggeredAction.Add(this, &TutorialTask::HandleWaypointReached);
  // Invoked last, so CurrentTrigger already returns the new waypoint to whoever listens.
  OnPointChanged.Invoke(&trigger.gameObject());
}

void TutorialTask::ForgetCurrentTrigger() {
  if (PlayerTrigger* current = _currentTrigger.Get()) {
    current->OnTriggeredAction.Remove(this, &TutorialTask::HandleWaypointReached);
  }
  _currentTrigger = nullptr;
}

void TutorialTask::HandleWaypointReached() {
  ForgetCurrentTrigger();
  // A waypoint destroyed before its turn is skipped rather than leaving the walk stuck on it.
  while (!_triggerQueue.empty()) {
    PlayerTrigger* next = _triggerQueue.front().Get();
    // Popped before use, so the queue holds only what follows the current waypoint. With A, a
    // destroyed B and C, reaching A drops B and makes C current.
    _triggerQueue.pop_front();
    if (next) {
      SetCurrentTrigger(*next);
      return;
    }
  }
}

void TutorialTask::HandleFinish() { _taskManager->ComplateTask(); }

void TutorialTask::Describe(engine::TypeBuilder<TutorialTask>& type) {
  type.Base<LevelTask>().Field("OnPointChanged", &TutorialTask::OnPointChanged).Field("_triggers", &TutorialTask::_triggers);
}
