/*
 * Binds the authored "scenePath" field to the key that SceneReference carries.
 */
#include "game/delivery/SceneReference.h"

#include "engine/content/TypeBuilder.h"

void SceneReference::Describe(engine::TypeBuilder<SceneReference>& type) {
  type.Field("scenePath", &SceneReference::scenePath);
}
