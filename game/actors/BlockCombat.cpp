/*
 * Takes a listed pack of enemies out of combat, puts it back, or points it at one shared target.
 * Block and Unblock walk the same list and reverse each other, while SetTarget works apart from
 * them through a routine that spreads its calls over time.
 */
#include "game/actors/BlockCombat.h"

#include "engine/content/TypeBuilder.h"
#include "game/actors/CombatPassivity.h"
#include "game/actors/EnemyBehaviour.h"

void BlockCombat::Block() {
  for (const engine::Ref<EnemyBehaviour>& enemy : _enemiesToBlock) {
    if (EnemyBehaviour* blocked = enemy.Get()) {
      blocked->SetEnabled(false);
      CombatPassivity::Hold(*blocked);
    }
  }
}

void BlockCombat::Unblock() {
  for (const engine::Ref<EnemyBehaviour>& enemy : _enemiesToBlock) {
    if (EnemyBehaviour* blocked = enemy.Get()) {
      blocked->SetEnabled(true);
      CombatPassivity::Release(*blocked);
    }
  }
}

void BlockCombat::SetTarget() { StartRoutine(SetTargetDelayed()); }

engine::Routine BlockCombat::SetTargetDelayed() {
  co_await engine::NextFrame();
  // With the default 0.1 s and three enemies, the first is sent at once and the others 0.1 s and
  // 0.2 s later; a delay of 0 sends them together. Looping by index keeps no iterator alive across
  // a wait.
  for (std::size_t i = 0; i < _enemiesToBlock.size(); ++i) {
    if (i > 0 && _setTargetDelay != 0.0f) co_await engine::WaitForSeconds(_setTargetDelay);
    if (EnemyBehaviour* enemy = _enemiesToBlock[i].Get()) enemy->SetTarget(_target.Get());
  }
}

void BlockCombat::Describe(engine::TypeBuilder<BlockCombat>& type) {
  type.Field("_enemiesToBlock", &BlockCombat::_enemiesToBlock)
      .Field("_target", &BlockCombat::_target)
      .Field("_setTargetDelay", &BlockCombat::_setTargetDelay)
      .Operation("Block", &BlockCombat::Block)
      .Operation("Unblock", &BlockCombat::Unblock)
      .Operation("SetTarget", &BlockCombat::SetTarget);
}
