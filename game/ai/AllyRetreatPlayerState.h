#pragma once

#include "engine/math/Vector.h"
#include "game/ai/AllyNonCombatGroup.h"
#include "game/ai/State.h"
#include "game/core/MyTimer.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace AI {

// Backs away from a player who came too close, facing the player, for a drawn time.
class AllyRetreatPlayerState : public InterruptedState {
 public:
  static void Describe(engine::TypeBuilder<AllyRetreatPlayerState>& type);
  std::string_view Name() const override { return AllyNonCombatGroup::RetreatPlayerState; }

  void Enter() override;
  void LogicUpdate() override;
  void Transition() override;
  void Exit() override;

 private:
  BaseAllyBehaviour& Ally() const;

  engine::Vector2 _retreatTime{0.0f};  // s: the shortest and the longest retreat
  float _retreatingSpeed = 2.0f;       // m/s
  float _rotationSpeed = 250.0f;       // deg/s
  MyTimer _retreatingTimer;
  float _time = 0.0f;  // s: this retreat's drawn length
};

}  // namespace AI
