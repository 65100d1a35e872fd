/*
 * Holds the roach in its rage for _rageTime seconds: Enter starts the timer, LogicUpdate runs it
 * down and Transition leaves once it has finished. Group conditions are not asked meanwhile, and
 * avoiding stays off from Enter to Exit.
 */
#include "game/ai/RoachRageState.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "game/ai/RoachCombatGroup.h"
#include "game/ai/RoachNonCombatGroup.h"
#include "game/ai/StateMachine.h"
#include "game/enemies/RoachBehaviour.h"

namespace AI {

void RoachRageState::Enter() {
  auto& roach = EntityAs<RoachBehaviour>();
  _timer = MyTimer(_rageTime);
  roach.TriggerRage();
  roach.EnableAvoiding = false;
}

void RoachRageState::LogicUpdate() { _timer.Tick(EntityAs<RoachBehaviour>().Time().DeltaTime()); }

void RoachRageState::Transition() {
  if (!_timer.Finished()) return;
  // The next state is chosen before ChangeState calls Exit, so the target update in Exit comes too
  // late to affect this choice.
  StateMachine()->ChangeState(EntityAs<RoachBehaviour>().TargetExist() ? RoachCombatGroup::ChasingState
                                                                        : RoachNonCombatGroup::IdleState);
}

void RoachRageState::Exit() {
  auto& roach = EntityAs<RoachBehaviour>();
  roach.EnableAvoiding = true;
  roach.UpdateTarget();
}

void RoachRageState::Describe(engine::TypeBuilder<RoachRageState>& type) {
  type.Base<State>().Field("_rageTime", &RoachRageState::_rageTime);
}

}  // namespace AI
