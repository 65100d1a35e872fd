/*
 * Exposes an entry's event and target to authored content by name.
 */
#include "game/level/TriggerObject.h"

#include "engine/content/TypeBuilder.h"

void TriggerObject::Describe(engine::TypeBuilder<TriggerObject>& type) {
  type.Field("TargetEvent", &TriggerObject::TargetEvent).Field("Target", &TriggerObject::Target);
}
