#pragma once

#include "engine/content/AuthoredEvent.h"
#include "engine/core/Ref.h"
#include "game/actors/EntityBehaviour.h"

class ConsumableItem;

// A breakable chest: a destroyable actor that holds one pickup hidden until it breaks, then
// leaves the pickup in the world where it stood. Allies leave chests to the player.
class ChestBehaviour : public EntityBehaviour {
 public:
  static void Describe(engine::TypeBuilder<ChestBehaviour>& type);

  engine::AuthoredEvent OnDestroyed;
  engine::AuthoredEvent OnHitted;

  // Null once released, or for a chest that never held anything.
  ConsumableItem* ItemToDrop() const { return _itemToDrop.Get(); }
  // Takes the first active pickup among the children and hides it, unless the chest holds one
  // already. The chest does it at its creation; the loot distribution does it again after
  // placing a pickup, so a chest takes its distributed pickup whichever of the two wakes first.
  void TakeItem();

  void Awake() override;
  void OnDestroy() override;
  void TakeDamage(const AttackInfo& info) override;

 protected:
  void ProcessDeath() override;

 private:
  void HandleHit();

  engine::Ref<ConsumableItem> _itemToDrop;
};
