/*
 * Waits on a routine and then switches on the listed objects; a repeated request replaces the wait
 * in progress, so the delay counts from the latest one.
 */
#include "game/level/EnableDelayed.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"

void EnableDelayed::EnableWithDelay() {
  RestartRoutine(_enableRoutine, EnableAfterDelay());
}

engine::Routine EnableDelayed::EnableAfterDelay() {
  co_await engine::WaitForSeconds(TimeToEnable);
  for (const engine::Ref<engine::GameObject>& object : _objectsToActive) {
    // An empty entry is skipped and the rest are still switched on.
    if (engine::GameObject* target = object.Get()) target->SetActive(true);
  }
}

void EnableDelayed::Describe(engine::TypeBuilder<EnableDelayed>& type) {
  type.Field("_objectsToActive", &EnableDelayed::_objectsToActive)
      .Field("TimeToEnable", &EnableDelayed::TimeToEnable)
      .Operation("EnableWithDelay", &EnableDelayed::EnableWithDelay);
}
