#pragma once

#include "engine/math/MinMax.h"
#include "engine/math/Vector.h"
#include "game/ai/RoachRetreatingGroup.h"
#include "game/ai/State.h"
#include "game/core/MyTimer.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class RoachBehaviour;

namespace AI {

// Backs off from the target while facing it, for a time drawn on entry, then circles.
class RoachRetreatingState : public InterruptedState {
 public:
  static void Describe(engine::TypeBuilder<RoachRetreatingState>& type);
  std::string_view Name() const override { return RoachRetreatingGroup::RetreatingState; }

  void Enter() override;
  void LogicUpdate() override;
  // The group's conditions; when they keep the state and the retreat time is over, circling.
  void Transition() override;
  void Exit() override;

  float DistanceToTarget() const { return _distanceToTarget; }

 protected:
  virtual void GoBack(const engine::Vector3& direction, float speed);

 private:
  engine::MinMax<float> _retreatingTime{1.0f, 2.0f};  // s
  float _retreatingSpeed = 3.0f;                      // m/s
  float _retreatingRadius = 4.0f;                     // m
  MyTimer _retretingTimer;
  float _distanceToTarget = 0.0f;  // m, on the roach's level, for inspection
};

}  // namespace AI
