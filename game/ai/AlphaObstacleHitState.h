#pragma once

#include "game/ai/AlphaCombatGroup.h"
#include "game/ai/State.h"
#include "game/core/MyTimer.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace AI {

// Stunned after a ram that met an obstacle or ran too long; then chasing again.
class AlphaObstacleHitState : public State {
 public:
  static void Describe(engine::TypeBuilder<AlphaObstacleHitState>& type);
  std::string_view Name() const override { return AlphaCombatGroup::ObstacleHitState; }

  void Enter() override;
  void LogicUpdate() override;
  void Transition() override;
  void Exit() override;

 private:
  float _shockTime = 2.0f;  // s
  MyTimer _shockTimer;
};

}  // namespace AI
