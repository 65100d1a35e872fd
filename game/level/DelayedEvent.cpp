/*
 * Waits on a routine and then invokes an authored event; content can start the wait through the
 * registered operation.
 */
#include "game/level/DelayedEvent.h"

#include "engine/content/TypeBuilder.h"

void DelayedEvent::TriggerDelayed() {
  // The handle is what lets a new request find and replace the wait still running.
  RestartRoutine(_routine, FireAfterDelay());
}

engine::Routine DelayedEvent::FireAfterDelay() {
  co_await engine::WaitForSeconds(Delay);
  OnTriggered.Invoke();
}

void DelayedEvent::Describe(engine::TypeBuilder<DelayedEvent>& type) {
  type.Field("OnTriggered", &DelayedEvent::OnTriggered)
      .Field("Delay", &DelayedEvent::Delay)
      .Operation("TriggerDelayed", &DelayedEvent::TriggerDelayed);
}
