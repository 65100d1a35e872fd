#pragma once

#include <string_view>

class EntityBehaviour;

namespace AI {

class State;
class StateMachine;

// A mode of behaviour (out of combat, in combat, retreating) that knows when its actor belongs in
// another mode.
class StateGroup {
 public:
  virtual ~StateGroup() = default;

  void Initialize(StateMachine* machine, EntityBehaviour* entity, State* startState);
  // True when it has sent the machine to another group's start state.
  virtual bool CheckConditions() = 0;
  void Run();
  void ChangeState(std::string_view name);

  State* StartState() const { return _startState; }

 protected:
  template <class T>
  T& EntityAs() const {
    return static_cast<T&>(*_entity);
  }

  StateMachine* _stateMachine = nullptr;
  EntityBehaviour* _entity = nullptr;

 private:
  State* _startState = nullptr;
};

}  // namespace AI
