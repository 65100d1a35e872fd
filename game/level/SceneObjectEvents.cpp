/*
 * Registers the two events by name so that authored content can fill them.
 */
#include "game/level/SceneObjectEvents.h"

#include "engine/content/TypeBuilder.h"

void SceneObjectEvents::Describe(engine::TypeBuilder<SceneObjectEvents>& type) {
  type.Field("OnEnableEv", &SceneObjectEvents::OnEnableEv).Field("OnDisableEv", &SceneObjectEvents::OnDisableEv);
}
