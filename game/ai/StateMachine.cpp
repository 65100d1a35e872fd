#include "game/ai/StateMachine.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/core/Log.h"
#include "game/ai/State.h"
#include "game/ai/StateGroup.h"

namespace AI {
namespace {

// "AI::RoachChasingState" becomes "AI.RoachChasingState".
std::string QualifiedName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) name.replace(at, 2, ".");
  return name;
}

// The diagnostic name of a state in its group, made once per pair of classes for the whole
// process: actors change state many times a second, and a demangle allocates. The names live as
// long as the process, so a machine can keep a view of one.
std::string_view DiagnosticName(const StateGroup* group, const State& state) {
  using Key = std::pair<std::type_index, std::type_index>;
  static std::map<Key, std::string> names;
  const Key key{group ? std::type_index(typeid(*group)) : std::type_index(typeid(void)), typeid(state)};
  auto found = names.find(key);
  if (found == names.end()) {
    std::string name = group ? QualifiedName(typeid(*group)) + "." : std::string();
    found = names.emplace(key, name + QualifiedName(typeid(state))).first;
  }
  return found->second;
}

}  // namespace

void StateMachine::Initialize(State* startState) {
  _currentState = startState;
  startState->Enter();
}

void StateMachine::AddState(State* state) {
  if (FindState(state->Name())) {
    engine::Log::Error("State machine: a state named '", state->Name(), "' is already registered");
    return;
  }
  _states.push_back(state);
}

State* StateMachine::FindState(std::string_view name) const {
  for (State* state : _states) {
    if (state->Name() == name) return state;
  }
  return nullptr;
}

void StateMachine::ChangeState(std::string_view state) {
  State* next = FindState(state);
  if (!next) {
    engine::Log::Error("State machine: no state named '", state, "'; staying in '",
                       _currentState ? _currentState->Name() : "nothing", "'");
    return;
  }
  ChangeState(next);
}

void StateMachine::ChangeState(State* state) {
  if (_stateChangedRecently) return;
  _stateChangedRecently = true;
  if (_currentState) _currentState->Exit();
  _currentState = state;
  _currentState->Enter();
}

void StateMachine::LogicUpdate() {
  _stateChangedRecently = false;
  _currentState->LogicUpdate();
  RefreshStateName();
}

void StateMachine::PhysicsUpdate() {
  _stateChangedRecently = false;
  _currentState->PhysicsUpdate();
}

void StateMachine::TransitionUpdate() {
  _stateChangedRecently = false;
  _currentState->Transition();
}

void StateMachine::RefreshStateName() {
  // Only on a change: the name is for inspection.
  if (_namedState == _currentState) return;
  _namedState = _currentState;
  CurrentStateName = DiagnosticName(_currentState->Group(), *_currentState);
}

}  // namespace AI
