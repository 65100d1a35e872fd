/*
 * Takes a CombatPassivity hold on each listed enemy in Awake and gives it back over the same list
 * when the target's stats fire OnDied.
 */
#include "game/actors/EntityCombatBlocker.h"

#include "engine/content/TypeBuilder.h"
#include "game/actors/CombatPassivity.h"
#include "game/actors/EnemyBehaviour.h"
#include "game/actors/EntityStats.h"

void EntityCombatBlocker::Awake() {
  for (const engine::Ref<EnemyBehaviour>& enemy : _enemiesToBlock) {
    // Empty entries in the list are skipped.
    if (EnemyBehaviour* blocked = enemy.Get()) CombatPassivity::Hold(*blocked);
  }
  if (EntityStats* target = _target.Get()) target->OnDied.Add(this, &EntityCombatBlocker::ProcessTargetDeath);
}

void EntityCombatBlocker::OnDestroy() {
  // Only the subscription ends here; holds still in force are not released.
  if (EntityStats* target = _target.Get()) target->OnDied.Remove(this, &EntityCombatBlocker::ProcessTargetDeath);
}

void EntityCombatBlocker::ProcessTargetDeath() {
  for (const engine::Ref<EnemyBehaviour>& enemy : _enemiesToBlock) {
    if (EnemyBehaviour* blocked = enemy.Get()) CombatPassivity::Release(*blocked);
  }
}

void EntityCombatBlocker::Describe(engine::TypeBuilder<EntityCombatBlocker>& type) {
  // Registering ProcessTargetDeath as an operation lets the release be called by name, without a
  // death.
  type.Field("_enemiesToBlock", &EntityCombatBlocker::_enemiesToBlock)
      .Field("_target", &EntityCombatBlocker::_target)
      .Operation("ProcessTargetDeath", &EntityCombatBlocker::ProcessTargetDeath);
}
