#pragma once

#include <string_view>
#include <vector>

namespace AI {

class State;

// The AI of one actor: a current state and the registered states by name. Each pass (logic,
// physics, transition) allows one change of state; later requests in the same pass are ignored.
class StateMachine final {
 public:
  // Enters the start state afresh, without leaving the current one (pooled actors respawn so).
  void Initialize(State* startState);
  void AddState(State* state);
  // An unknown name is refused with a log line and the current state stays.
  void ChangeState(std::string_view state);
  void ChangeState(State* state);
  void LogicUpdate();
  void PhysicsUpdate();
  void TransitionUpdate();

  State* CurrentState() const { return _currentState; }
  State* FindState(std::string_view name) const;

  // Diagnostic text of the current state ("AI.RoachCombatGroup.AI.RoachChasingState"), refreshed
  // after every logic pass. It views a name kept for the whole process.
  std::string_view CurrentStateName;

 private:
  void RefreshStateName();

  State* _currentState = nullptr;
  const State* _namedState = nullptr;  // the state CurrentStateName was made for
  bool _stateChangedRecently = false;
  std::vector<State*> _states;  // a handful per actor: a linear search beats a map
};

}  // namespace AI
