/*
 * Moves objects between parents for authored events. The player reference comes from Awake, so
 * SetToPlayer depends on it having run and does nothing while it yields no player.
 */
#include "game/level/ResetParent.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "game/player/PlayerBehaviour.h"

void ResetParent::SetToPlayer() {
  PlayerBehaviour* player = _player.Get();
  if (player == nullptr) return;
  transform().SetParent(&player->transform(), true);
  // Comes after the reparenting because a local position is relative to the new parent; it
  // overrides the world place just kept.
  if (UpdatePosition) transform().SetLocalPosition(LocalPoisiton);
}

void ResetParent::ResetParentCurrent() { transform().SetParent(nullptr, true); }

void ResetParent::ResetParentAll() {
  for (const engine::Ref<engine::GameObject>& object : ObjectsToReset) {
    // Empty references are skipped, so the rest are still detached.
    if (engine::GameObject* target = object.Get()) target->transform().SetParent(nullptr, true);
  }
}

void ResetParent::Describe(engine::TypeBuilder<ResetParent>& type) {
  type.Field("UpdatePosition", &ResetParent::UpdatePosition)
      .Field("LocalPoisiton", &ResetParent::LocalPoisiton)
      .Field("ObjectsToReset", &ResetParent::ObjectsToReset)
      .Operation("SetToPlayer", &ResetParent::SetToPlayer)
      .Operation("ResetParentCurrent", &ResetParent::ResetParentCurrent)
      .Operation("ResetParentAll", &ResetParent::ResetParentAll);
}
