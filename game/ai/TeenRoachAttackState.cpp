/*
 * Starts the attack on entry and switches avoiding off. It overrides no Transition, so neither a
 * timer nor its group's conditions move it on.
 */
#include "game/ai/TeenRoachAttackState.h"

#include "engine/content/TypeBuilder.h"
#include "game/ai/StateGroup.h"
#include "game/ai/StateMachine.h"
#include "game/actors/EntityStats.h"
#include "game/enemies/RoachBehaviour.h"

namespace AI {

void TeenRoachAttackState::Enter() {
  auto& roach = EntityAs<RoachBehaviour>();
  // A dead roach starts no blow; one without stats still does.
  if (roach.Stats() && roach.Stats()->IsDead()) return;
  roach.StartAttack(_applyDamageDeley);
  roach.EnableAvoiding = false;
}

void TeenRoachAttackState::Describe(engine::TypeBuilder<TeenRoachAttackState>& type) {
  type.Base<State>().Field("_applyDamageDeley", &TeenRoachAttackState::_applyDamageDeley);
}

}  // namespace AI
