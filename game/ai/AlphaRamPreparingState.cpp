/*
 * Gives the alpha _preparingTime seconds to turn towards its target before the charge. Enter picks
 * the target that AlphaRamState later reads once, on its own entry, to fix where the charge goes.
 * Avoidance is off until Exit.
 */
#include "game/ai/AlphaRamPreparingState.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "game/ai/StateGroup.h"
#include "game/ai/StateMachine.h"
#include "game/core/TransformExtensions.h"
#include "game/enemies/AlphaRoach.h"
#include "game/player/PlayerBehaviour.h"

namespace AI {

void AlphaRamPreparingState::Enter() {
  auto& alpha = EntityAs<AlphaRoach>();
  alpha.EnableAvoiding = false;
  alpha.TriggerRage();
  // Replaces whatever victim the chase had, so the distance that allowed the ram may have been
  // measured to someone else.
  alpha.SetTarget(alpha.Player());
  _preparingTimer = MyTimer(_preparingTime);
}

void AlphaRamPreparingState::LogicUpdate() {
  auto& alpha = EntityAs<AlphaRoach>();
  const EntityBehaviour* target = alpha.Target();
  if (!target) {
    // Without a target the timer does not advance, and the group is asked to decide what comes
    // next.
    Group()->CheckConditions();
    return;
  }
  const float deltaTime = alpha.Time().DeltaTime();
  _preparingTimer.Tick(deltaTime);
  const engine::Vector3 position = alpha.transform().Position();
  engine::Vector3 goal = target->transform().Position();
  // Taking the alpha's own height keeps the turn level when the target stands higher or lower.
  goal.y = position.y;
  TransformExtensions::LookInDirection(alpha.transform(), engine::Normalize(goal - position),
                                       alpha.RotationSpeed() * deltaTime);
}

void AlphaRamPreparingState::Transition() {
  if (_preparingTimer.Finished()) StateMachine()->ChangeState(AlphaCombatGroup::RamState);
}

void AlphaRamPreparingState::Exit() { EntityAs<AlphaRoach>().EnableAvoiding = true; }

void AlphaRamPreparingState::Describe(engine::TypeBuilder<AlphaRamPreparingState>& type) {
  type.Base<State>().Field("_preparingTime", &AlphaRamPreparingState::_preparingTime);
}

}  // namespace AI
