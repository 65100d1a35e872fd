/*
 * Counts _shockTime down in frame time with avoidance off, then returns to chasing. Exit turns
 * avoidance back on, so each way out of the state must pass through it.
 */
#include "game/ai/AlphaObstacleHitState.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "game/ai/RoachCombatGroup.h"
#include "game/ai/StateMachine.h"
#include "game/enemies/AlphaRoach.h"

namespace AI {

void AlphaObstacleHitState::Enter() {
  auto& alpha = EntityAs<AlphaRoach>();
  // Fires the same trigger as the slam, but this state starts no damage routine.
  alpha.TriggerRamAttack();
  _shockTimer = MyTimer(_shockTime);
  alpha.EnableAvoiding = false;
  alpha.PlayObstacleHitFX();
}

void AlphaObstacleHitState::LogicUpdate() { _shockTimer.Tick(EntityAs<AlphaRoach>().Time().DeltaTime()); }

void AlphaObstacleHitState::Transition() {
  if (_shockTimer.Finished()) StateMachine()->ChangeState(RoachCombatGroup::ChasingState);
}

void AlphaObstacleHitState::Exit() { EntityAs<AlphaRoach>().EnableAvoiding = true; }

void AlphaObstacleHitState::Describe(engine::TypeBuilder<AlphaObstacleHitState>& type) {
  type.Base<State>().Field("_shockTime", &AlphaObstacleHitState::_shockTime);
}

}  // namespace AI
