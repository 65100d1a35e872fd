/*
 * Lets content call TriggerFinish by name, besides what SphereTrigger describes.
 */
#include "game/level/FinishTrigger.h"

#include "engine/content/TypeBuilder.h"

void FinishTrigger::Describe(engine::TypeBuilder<FinishTrigger>& type) {
  type.Base<SphereTrigger>().Operation("TriggerFinish", &FinishTrigger::TriggerFinish);
}
