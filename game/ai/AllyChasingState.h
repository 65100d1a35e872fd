#pragma once

#include "game/ai/AllyCombatGroup.h"
#include "game/ai/State.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace AI {

// Runs along the path to the target, refreshing the choice of target every _updateTargetTime
// seconds, keeps _chasingStopRadius off it, and strikes once in reach, facing it, with the attack
// ready.
class AllyChasingState : public InterruptedState {
 public:
  static void Describe(engine::TypeBuilder<AllyChasingState>& type);
  std::string_view Name() const override { return AllyCombatGroup::ChasingState; }

  void Enter() override;
  void LogicUpdate() override;
  void Transition() override;
  void Exit() override;

 protected:
  BaseAllyBehaviour& Ally() const;
  // With a target: refresh the choice when due, then close in to `stopDistance` or face it.
  void ChaseTarget(float stopDistance);
  // Without one: a single search until a target is found again.
  void SearchTarget(bool resetScanWatch);

  float _chasingSpeed = 2.25f;     // m/s
  float _rotationSpeed = 300.0f;   // deg/s
  float _updateTargetTime = 1.5f;  // s
  bool _targetScaned = false;
};

}  // namespace AI
