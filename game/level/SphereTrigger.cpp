/*
 * Polls the player's distance in Update instead of using a collider, with _triggered remembering
 * that the current visit has fired.
 */
#include "game/level/SphereTrigger.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "game/core/Vector3Extension.h"
#include "game/player/PlayerBehaviour.h"

void SphereTrigger::Awake() { _player.Take(); }

void SphereTrigger::Update() {
  const PlayerBehaviour* player = _player.Get();
  if (!player) return;
  const engine::Vector3 offset = Vector3Extension::ExcludeY(player->transform().Position() - transform().Position());
  // The edge counts as inside: with Radius 1, a player 3 above and 0.5 aside triggers it.
  if (engine::Magnitude(offset) <= Radius) {
    if (_triggered) return;
    _triggered = true;
    OnTriggered.Invoke();
  } else {
    _triggered = false;
  }
}

void SphereTrigger::Describe(engine::TypeBuilder<SphereTrigger>& type) {
  type.Field("OnTriggered", &SphereTrigger::OnTriggered).Field("Radius", &SphereTrigger::Radius);
}
