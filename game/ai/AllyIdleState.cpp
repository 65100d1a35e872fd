/*
 * Picks a direction to look in on entry, turns toward it on each update, and leaves when the
 * player is too near or too far.
 */
#include "game/ai/AllyIdleState.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/ai/StateMachine.h"
#include "game/allies/BaseAllyBehaviour.h"

namespace AI {

BaseAllyBehaviour& AllyIdleState::Ally() const { return EntityAs<BaseAllyBehaviour>(); }

void AllyIdleState::Enter() {
  // Only the sideways part follows the current facing; the forward part is drawn near 0, so the
  // ally mostly glances to one side.
  const float forwardX = Ally().transform().Forward().x;
  // With forwardX at 0.8, x falls between 0.55 and 1.05 and z between -0.25 and 0.25; y stays 0 to
  // keep the look level.
  _lookDirection = {engine::Random::Range(forwardX - 0.25f, forwardX + 0.25f), 0.0f,
                    engine::Random::Range(-0.25f, 0.25f)};
}

void AllyIdleState::LogicUpdate() { Ally().TurnInDirection(_lookDirection, _rotationSpeed); }

void AllyIdleState::Transition() {
  Group()->CheckConditions();
  // By default the ally stays put from 2 m to 5 m; the wide gap keeps it from switching back and
  // forth.
  const float distance = Ally().DistanceToPlayer();
  if (distance < _distanceToRetreat) {
    StateMachine()->ChangeState(AllyNonCombatGroup::RetreatPlayerState);
  } else if (distance > _distanceToFollow) {
    StateMachine()->ChangeState(AllyNonCombatGroup::MoveToPlayerState);
  }
}

void AllyIdleState::Describe(engine::TypeBuilder<AllyIdleState>& type) {
  type.Base<State>()
      .Field("_distanceToRetreat", &AllyIdleState::_distanceToRetreat)
      .Field("_distanceToFollow", &AllyIdleState::_distanceToFollow)
      .Field("_rotationSpeed", &AllyIdleState::_rotationSpeed);
}

}  // namespace AI
