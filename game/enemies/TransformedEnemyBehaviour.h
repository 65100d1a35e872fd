#pragma once

#include "game/core/IPooledObject.h"
#include "game/enemies/TriggerableCannibalBehaviour.h"

// The waking cannibal as a pool releases it (a grown child, a bitten ally risen): each spawn it
// is after the player's character and wakes on the first frame the level runs.
class TransformedEnemyBehaviour : public TriggerableCannibalBehaviour, public IPooledObject {
 public:
  static void Describe(engine::TypeBuilder<TransformedEnemyBehaviour>& type);

  void OnObjectSpawn() override;
};
