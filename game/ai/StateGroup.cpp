/*
 * Passes state changes on to the machine. Initialize must come before Run, which uses the stored
 * machine and start state unchecked.
 */
#include "game/ai/StateGroup.h"

#include "game/ai/StateMachine.h"

namespace AI {

void StateGroup::Initialize(StateMachine* machine, EntityBehaviour* entity, State* startState) {
  _stateMachine = machine;
  _entity = entity;
  _startState = startState;
}

void StateGroup::Run() { _stateMachine->ChangeState(_startState); }

void StateGroup::ChangeState(std::string_view name) { _stateMachine->ChangeState(name); }

}  // namespace AI
