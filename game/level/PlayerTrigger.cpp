/*
 * Reacts to the player entering its collider by running its own handler, then the authored event,
 * then the code event.
 */
#include "game/level/PlayerTrigger.h"

#include "engine/content/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/core/GameConstants.h"
#include "game/player/PlayerBehaviour.h"

void PlayerTrigger::SetInterractOnce(bool value) {
  // Setting the same value again does not rearm a spent trigger; only a real change of mode does.
  if (value == _interractOnce) return;
  _interractOnce = value;
  _interracted = false;
}

void PlayerTrigger::Awake() { _player.Take(); }

void PlayerTrigger::OnTriggerEnter(engine::Collider& other) {
  const engine::GameObject& object = other.gameObject();
  if (object.Layer() != GameConstants::AllyLayerIndex || _interracted) return;
  const PlayerBehaviour* player = _player.Get();
  // Allies share the player's layer, so the object itself is compared.
  if (!player || &object != &player->gameObject()) return;
  HandleInterraction();
  OnTriggered.Invoke();
  OnTriggeredAction.Invoke();
  // Read after the listeners ran, so one that turns the mode on makes this very entry count.
  if (_interractOnce) _interracted = true;
}

void PlayerTrigger::Describe(engine::TypeBuilder<PlayerTrigger>& type) {
  type.Field("OnTriggered", &PlayerTrigger::OnTriggered)
      .Field("_interractOnce", &PlayerTrigger::_interractOnce)
      .Operation("SetInterractOnce", &PlayerTrigger::SetInterractOnce);
}
