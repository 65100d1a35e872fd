/*
 * Ties a state to its actor, machine and group. An InterruptedState needs a group, since its
 * Transition calls it unchecked.
 */
#include "game/ai/State.h"

#include "game/ai/StateGroup.h"

namespace AI {

void State::Initialize(EntityBehaviour* enemy, AI::StateMachine* stateMachine, StateGroup* group) {
  _entity = enemy;
  _stateMachine = stateMachine;
  _group = group;
}

void InterruptedState::Transition() {
  State::Transition();
  Group()->CheckConditions();
}

}  // namespace AI
