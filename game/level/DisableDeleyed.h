#pragma once

#include "engine/content/AuthoredEvent.h"
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// Switches its own object off a while after every time it is switched on; a pooled effect
// carrying it therefore hides itself after each spawn.
class DisableDeleyed : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<DisableDeleyed>& type);

  void OnEnable() override { DisableWithDeley(); }
  void OnDisable() override { StopRoutine(_disableRoutine); }
  void DisableWithDeley();

 private:
  engine::Routine DisableAfterDelay();

  engine::AuthoredEvent OnDisabled;
  float TimeToDisable = 1.0f;
  engine::RoutineHandle _disableRoutine;
};
