/*
 * Looks up the entering object in the authored entries, whose order matters: after the first match
 * the search ends, so later duplicates stay silent.
 */
#include "game/level/TargetableTrigger.h"

#include "engine/content/TypeBuilder.h"
#include "engine/physics/Collider.h"

void TargetableTrigger::OnTriggerEnter(engine::Collider& other) {
  for (const TriggerObject& entry : _objects) {
    if (entry.Target.Get() != &other.gameObject()) continue;
    entry.TargetEvent.Invoke();
    return;
  }
}

void TargetableTrigger::Describe(engine::TypeBuilder<TargetableTrigger>& type) {
  type.Field("_objects", &TargetableTrigger::_objects);
}
