/*
 * Checks a state machine's order of changes with three logging states in two groups: calm starts
 * at Idle, combat at Chasing. The states write their enters and exits to one shared log, and a
 * test hangs its own action on a logic or transition pass. A pass grants one change and further
 * requests are ignored until the next, so the tests run a pass before they ask for another change.
 * Groups switch through the same machine and spend the same grant.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/ai/State.h"
#include "game/ai/StateGroup.h"
#include "game/ai/StateMachine.h"

namespace AI {

// Test states live in AI, like the game's, so their diagnostic names read the same way.
class TestState : public State {
 public:
  TestState(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
  std::string_view Name() const override { return _name; }
  void Enter() override { _log.push_back("enter " + _name); }
  void Exit() override { _log.push_back("exit " + _name); }
  void LogicUpdate() override {
    if (onLogic) onLogic();
  }
  void Transition() override {
    if (onTransition) onTransition();
  }
  std::function<void()> onLogic;
  std::function<void()> onTransition;

 private:
  std::string _name;
  std::vector<std::string>& _log;
};

class TestCombatGroup : public StateGroup {
 public:
  StateGroup* other = nullptr;
  bool leave = false;
  bool CheckConditions() override {
    if (!leave) return false;
    // Goes to the start state of the other group, so `other` must be set before `leave`.
    _stateMachine->ChangeState(other->StartState());
    return true;
  }
};

class StateMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (TestState* s : {&idle, &chase, &attack}) machine.AddState(s);
    idle.Initialize(nullptr, &machine, &calm);
    chase.Initialize(nullptr, &machine, &combat);
    attack.Initialize(nullptr, &machine, &combat);
    calm.Initialize(&machine, nullptr, &idle);
    combat.Initialize(&machine, nullptr, &chase);
    calm.other = &combat;
    combat.other = &calm;
    machine.Initialize(&idle);
    // Initialize has just logged "enter Idle"; dropping it leaves each test only its own changes.
    log.clear();
  }

  // Declared before the states, which keep a reference to it, so it outlives them.
  std::vector<std::string> log;
  TestState idle{"Idle", log};
  TestState chase{"Chasing", log};
  TestState attack{"Attack", log};
  TestCombatGroup calm;
  TestCombatGroup combat;
  StateMachine machine;
};

TEST_F(StateMachineTest, OneChangePerPassAndTheGroupSwitchWins) {
  calm.leave = true;
  idle.onLogic = [&] {
    if (idle.Group()->CheckConditions()) machine.ChangeState("Attack");  // ignored: already changed
  };
  machine.LogicUpdate();
  EXPECT_EQ(machine.CurrentState(), &chase);
  EXPECT_EQ(log, (std::vector<std::string>{"exit Idle", "enter Chasing"}));
  // The name joins the type names of group and state, not what Name() returns, so Attack would
  // read the same here.
  EXPECT_EQ(machine.CurrentStateName, "AI.TestCombatGroup.AI.TestState");

  machine.ChangeState("Attack");
  EXPECT_EQ(machine.CurrentState(), &chase) << "outside a pass, after a change: still ignored";
}

TEST_F(StateMachineTest, LogicAndTransitionPassesEachAllowOneChange) {
  idle.onLogic = [&] { machine.ChangeState("Chasing"); };
  chase.onTransition = [&] { combat.ChangeState("Attack"); };
  machine.LogicUpdate();
  machine.TransitionUpdate();
  EXPECT_EQ(machine.CurrentState(), &attack);
  EXPECT_EQ(log, (std::vector<std::string>{"exit Idle", "enter Chasing", "exit Chasing", "enter Attack"}));
}

TEST_F(StateMachineTest, SwitchingToTheCurrentGroupReentersItsStartState) {
  machine.PhysicsUpdate();
  combat.Run();  // Idle -> Chasing
  log.clear();
  // The move to Chasing spent the grant; without another pass the switch below would be ignored
  // and nothing logged.
  machine.TransitionUpdate();
  combat.other = &combat;
  combat.leave = true;
  combat.CheckConditions();
  EXPECT_EQ(log, (std::vector<std::string>{"exit Chasing", "enter Chasing"}));
}

TEST_F(StateMachineTest, InitializeEntersTheStartStateOnceWithoutLeavingTheCurrentOne) {
  machine.LogicUpdate();
  machine.ChangeState("Attack");
  log.clear();
  machine.Initialize(&idle);
  EXPECT_EQ(log, (std::vector<std::string>{"enter Idle"}));
  EXPECT_EQ(machine.CurrentState(), &idle);
}

TEST_F(StateMachineTest, UnknownNameIsRefusedAndTheStateStays) {
  engine::LogCapture capture;
  // Renews the grant, so that the name alone can be the cause of the refusal.
  machine.LogicUpdate();
  machine.ChangeState("Flying");
  EXPECT_EQ(machine.CurrentState(), &idle);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(capture.Contains("no state named 'Flying'"));
}

}  // namespace AI
