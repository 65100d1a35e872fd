/*
 * Starts the blow on entry, then only turns the roach and counts time until the chase resumes. The
 * damage delay is handed to the roach, so this state's timer governs just its own length.
 */
#include "game/ai/RoachAttackState.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "game/ai/StateGroup.h"
#include "game/ai/StateMachine.h"
#include "game/core/TransformExtensions.h"
#include "game/enemies/RoachBehaviour.h"

namespace AI {

void RoachAttackState::Enter() {
  auto& roach = EntityAs<RoachBehaviour>();
  roach.StartAttack(_applyDamageDeley);
  roach.EnableAvoiding = false;
  _attackTimer = MyTimer(_attackTime);
}

void RoachAttackState::LogicUpdate() {
  auto& roach = EntityAs<RoachBehaviour>();
  const EntityBehaviour* target = roach.Target();
  if (!target) {
    // The timer stands still without a victim, so the way out is then left to the group rather
    // than to Transition.
    Group()->CheckConditions();
    return;
  }
  const float deltaTime = roach.Time().DeltaTime();
  _attackTimer.Tick(deltaTime);
  // A quarter of the normal turning rate: a RotationSpeed of 200 turns at 50 here, which lets a
  // victim slip round the roach during the bite.
  TransformExtensions::LookToTarget(roach.transform(), target->transform().Position(),
                                    roach.RotationSpeed() * deltaTime * 0.25f);
}

void RoachAttackState::Transition() {
  if (_attackTimer.Finished()) StateMachine()->ChangeState(RoachCombatGroup::ChasingState);
}

void RoachAttackState::Exit() { EntityAs<RoachBehaviour>().EnableAvoiding = true; }

void RoachAttackState::Describe(engine::TypeBuilder<RoachAttackState>& type) {
  type.Base<State>()
      .Field("_applyDamageDeley", &RoachAttackState::_applyDamageDeley)
      .Field("_attackTime", &RoachAttackState::_attackTime);
}

}  // namespace AI
