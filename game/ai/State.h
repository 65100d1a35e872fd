#pragma once

#include <string_view>

class EntityBehaviour;

namespace AI {

class StateMachine;
class StateGroup;

// One step of an AI mode (chase, attack, circle). Its machine calls Enter and Exit around its time
// as the current state, LogicUpdate every frame, PhysicsUpdate every physics step and Transition
// after every frame's updates: the place for leaving it.
class State {
 public:
  virtual ~State() = default;

  // Unique within its machine; each state returns a constant.
  virtual std::string_view Name() const = 0;
  virtual void Initialize(EntityBehaviour* enemy, StateMachine* stateMachine, StateGroup* group);
  virtual void Enter() {}
  virtual void LogicUpdate() {}
  virtual void PhysicsUpdate() {}
  virtual void Transition() {}
  virtual void Exit() {}

  AI::StateMachine* StateMachine() const { return _stateMachine; }
  StateGroup* Group() const { return _group; }

 protected:
  // The actor as the class its states are written for; states of one actor kind are initialised
  // only with that kind.
  template <class T>
  T& EntityAs() const {
    return static_cast<T&>(*_entity);
  }

  EntityBehaviour* _entity = nullptr;

 private:
  AI::StateMachine* _stateMachine = nullptr;
  StateGroup* _group = nullptr;
};

// A state that its group's conditions may cut short every frame, after its own Transition.
class InterruptedState : public State {
 public:
  void Transition() override;
};

}  // namespace AI
