#pragma once

#include "engine/content/AuthoredEvent.h"
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// Fires an authored event a while after it is asked to; asking again restarts the wait, so the
// event fires once, `Delay` seconds after the last request.
class DelayedEvent : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<DelayedEvent>& type);

  void TriggerDelayed();

 private:
  engine::Routine FireAfterDelay();

  engine::AuthoredEvent OnTriggered;
  float Delay = 1.0f;
  engine::RoutineHandle _routine;
};
