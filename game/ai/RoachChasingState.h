#pragma once

#include "game/ai/RoachCombatGroup.h"
#include "game/ai/State.h"
#include "game/core/MyTimer.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class RoachBehaviour;

namespace AI {

// Runs at the target along the path, refreshing the target every _updateTargetTime seconds, and
// bites once within AttackRadius with the attack cooled down.
class RoachChasingState : public InterruptedState {
 public:
  static void Describe(engine::TypeBuilder<RoachChasingState>& type);
  std::string_view Name() const override { return RoachCombatGroup::ChasingState; }

  void Enter() override;
  void LogicUpdate() override;
  void Transition() override;

 protected:
  RoachBehaviour& Roach() const;
  // Ticks the target refresh and refreshes when it is due.
  void TickTargetUpdate();
  void FaceMovement(bool flatten) const;

  float _chasingSpeed = 2.25f;     // m/s
  float _updateTargetTime = 1.5f;  // s
  float _stopRange = 0.5f;         // m
  MyTimer _updateTargetTimer;
};

}  // namespace AI
