/*
 * Runs a timer that ends by invoking an authored event and switching its own object off.
 */
#include "game/level/DisableDeleyed.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"

void DisableDeleyed::DisableWithDeley() {
  RestartRoutine(_disableRoutine, DisableAfterDelay());
}

engine::Routine DisableDeleyed::DisableAfterDelay() {
  co_await engine::WaitForSeconds(TimeToDisable);
  // The event goes first, while the object is still active; listeners would otherwise run on one
  // already switched off.
  OnDisabled.Invoke();
  gameObject().SetActive(false);
}

void DisableDeleyed::Describe(engine::TypeBuilder<DisableDeleyed>& type) {
  type.Field("OnDisabled", &DisableDeleyed::OnDisabled)
      .Field("TimeToDisable", &DisableDeleyed::TimeToDisable)
      .Operation("DisableWithDeley", &DisableDeleyed::DisableWithDeley);
}
