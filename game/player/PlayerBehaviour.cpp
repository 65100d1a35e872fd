#include "game/player/PlayerBehaviour.h"

#include "engine/content/TypeBuilder.h"
#include "game/actors/EntityStats.h"
#include "game/player/PlayerAimBehaviour.h"

void PlayerBehaviour::Awake() {
  _instance = this;
  HumanBehaviour::Awake();
  _aim = GetComponent<PlayerAimBehaviour>();
}

void PlayerBehaviour::Ressurect() {
  if (_stats) _stats->ResetHealth();
}

void PlayerBehaviour::OnDestroy() {
  if (_instance.Get() == this) _instance = nullptr;
  HumanBehaviour::OnDestroy();
}

void PlayerBehaviour::Describe(engine::TypeBuilder<PlayerBehaviour>& type) { type.Base<HumanBehaviour>(); }
