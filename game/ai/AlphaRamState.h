#pragma once

#include "engine/content/Curve.h"
#include "engine/math/Vector.h"
#include "game/ai/AlphaCombatGroup.h"
#include "game/ai/State.h"
#include "game/core/MyTimer.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace AI {

// The charge: a straight run to where the victim stood when it began, speeding up along the speed
// curve, on the IgnoreEntity layer so it passes through other actors. It ends at the spot (the
// slam), or stunned by an obstacle ahead or after MaxRamTime seconds.
class AlphaRamState : public State {
 public:
  static void Describe(engine::TypeBuilder<AlphaRamState>& type);
  std::string_view Name() const override { return AlphaCombatGroup::RamState; }

  static constexpr float MaxRamTime = 5.0f;           // s
  static constexpr float ObstacleCheckRadius = 0.25f;  // m
  static constexpr float StopDistance = 0.1f;          // m: no move closer than this
  static constexpr float ArrivalDistance = 0.2f;       // m: the spot counts as reached

  void Enter() override;
  void LogicUpdate() override;
  void PhysicsUpdate() override;
  void Transition() override;
  void Exit() override;

  float CurrentRamSpeed() const { return _speed; }
  const engine::Vector3& TargetPosition() const { return _targetPosition; }

 private:
  float _ramMaxSpeed = 12.0f;    // m/s
  float _ramAcceleration = 1.0f;  // curve positions per second
  float _minDistance = 3.0f;     // m
  engine::Vector3 _checkObstacleOffset{0.0f};
  engine::Curve _ramSpeedMiltiplyer;
  MyTimer _timer;
  engine::Vector3 _targetPosition{0.0f};
  float _distanceToTarget = 0.0f;
  float _speed = 0.0f;
  float _curveTime = 0.0f;
  bool _hitObstacle = false;
};

}  // namespace AI
