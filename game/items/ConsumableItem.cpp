/*
 * Filters trigger contacts down to the first one by the player's own object, then fires the event
 * and runs the derived pickup's action.
 */
#include "game/items/ConsumableItem.h"

#include "engine/content/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/core/GameConstants.h"
#include "game/player/PlayerBehaviour.h"

void ConsumableItem::Awake() { _player = PlayerBehaviour::Instance(); }

PlayerBehaviour* ConsumableItem::Player() {
  if (!_player) _player = PlayerBehaviour::Instance();
  return _player.Get();
}

void ConsumableItem::OnTriggerEnter(engine::Collider& other) {
  const engine::GameObject& object = other.gameObject();
  // The layer alone is not enough, since allies share it; the object's identity is compared below.
  if (_interracted || object.Layer() != GameConstants::AllyLayerIndex) return;
  const PlayerBehaviour* player = Player();
  if (!player || &object != &player->gameObject()) return;
  OnInterracted.Invoke();
  HandleInterraction();
  // Set last, so listeners and the action still see Interracted() as false.
  _interracted = true;
}

void ConsumableItem::Describe(engine::TypeBuilder<ConsumableItem>&) {}
