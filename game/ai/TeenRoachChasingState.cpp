/*
 * Steers the chase on each logic pass: with a target it updates the pursuit, picks a speed by
 * distance and turns the roach; without one it asks the group to leave.
 */
#include "game/ai/TeenRoachChasingState.h"

#include "engine/content/TypeBuilder.h"
#include "game/ai/StateGroup.h"
#include "game/ai/StateMachine.h"
#include "game/enemies/RoachBehaviour.h"

namespace AI {

void TeenRoachChasingState::LogicUpdate() {
  RoachBehaviour& roach = Roach();
  if (!roach.TargetExist()) {
    Group()->CheckConditions();
    return;
  }
  TickTargetUpdate();
  const float distance = roach.DistanceToTarget();
  // By default a target at 4.9 m is chased at 4.5 m/s and one at 5 m at _chasingSpeed. At
  // _stopRange or nearer no path movement is requested.
  if (distance > _stopRange) roach.PathfindingMove(distance < _rangeToBoost ? _boostedSpeed : _chasingSpeed);
  FaceMovement(false);
}

void TeenRoachChasingState::Describe(engine::TypeBuilder<TeenRoachChasingState>& type) {
  type.Base<RoachChasingState>()
      .Field("_boostedSpeed", &TeenRoachChasingState::_boostedSpeed)
      .Field("_rangeToBoost", &TeenRoachChasingState::_rangeToBoost);
}

}  // namespace AI
