#include "game/player/PlayerAimBehaviour.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "game/actors/EntityStats.h"

void PlayerAimBehaviour::AddAlly(EntityStats& ally) {
  if (std::find(_ally.begin(), _ally.end(), engine::Ref<EntityStats>(&ally)) != _ally.end()) return;
  _ally.emplace_back(&ally);
  ally.OnDiedCB.Add(this, &PlayerAimBehaviour::ProcesAllyDeath);
}

void PlayerAimBehaviour::ProcesAllyDeath(EntityStats& stats) {
  ++_allyDeadCount;
  stats.OnDiedCB.Remove(this, &PlayerAimBehaviour::ProcesAllyDeath);
}

void PlayerAimBehaviour::OnDestroy() {
  for (const engine::Ref<EntityStats>& ally : _ally) {
    if (EntityStats* stats = ally.Get()) stats->OnDiedCB.Remove(this, &PlayerAimBehaviour::ProcesAllyDeath);
  }
}

void PlayerAimBehaviour::Describe(engine::TypeBuilder<PlayerAimBehaviour>& /*type*/) {}
