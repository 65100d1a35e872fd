#pragma once

#include "engine/math/MinMax.h"
#include "game/ai/RoachRetreatingGroup.h"
#include "game/ai/State.h"
#include "game/core/AuthoredLayerMask.h"
#include "game/core/MyTimer.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace AI {

// Strafes round the target while facing it and keeping _circlingRange away, turning back when an
// obstacle lies on its moving side.
class RoachCirclingState : public InterruptedState {
 public:
  static void Describe(engine::TypeBuilder<RoachCirclingState>& type);
  std::string_view Name() const override { return RoachRetreatingGroup::CirclingState; }

  // Radius (m) and reach (m) of the obstacle check on the moving side.
  static constexpr float ObstacleCheckRadius = 0.5f;
  static constexpr float ObstacleCheckDistance = 1.0f;

  void Enter() override;
  void LogicUpdate() override;
  void Exit() override;

  float Direction() const { return _direction; }

 private:
  AuthoredLayerMask _obstacles;
  engine::MinMax<float> _circlingSpeed{1.0f, 2.0f};  // m/s
  float _circlingRange = 4.0f;                      // m
  float _directionScanRate = 1.0f;                  // s
  MyTimer _scanTimer;
  float _speed = 0.0f;      // m/s
  float _direction = 1.0f;  // +1 to the right, -1 to the left
};

}  // namespace AI
