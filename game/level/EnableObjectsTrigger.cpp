/*
 * Switches its listed objects off at the start, then checks the player's position every frame
 * until the first frame inside the box reveals them.
 */
#include "game/level/EnableObjectsTrigger.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

void EnableObjectsTrigger::Awake() {
  // Without a box this stays null, the range test is false each frame and the trigger reveals
  // nothing.
  _collider = GetComponent<engine::BoxCollider>();
  _player.Take();
}

void EnableObjectsTrigger::Start() { SetObjectsActive(false); }

void EnableObjectsTrigger::Update() {
  if (!PlayerInRange()) return;
  SetObjectsActive(true);
  gameObject().SetActive(false);
}

void EnableObjectsTrigger::SetObjectsActive(bool active) {
  for (const engine::Ref<engine::GameObject>& object : _objectsToEnable) {
    if (engine::GameObject* target = object.Get()) target->SetActive(active);
  }
}

void EnableObjectsTrigger::Describe(engine::TypeBuilder<EnableObjectsTrigger>& type) {
  type.Field("_objectsToEnable", &EnableObjectsTrigger::_objectsToEnable);
}
