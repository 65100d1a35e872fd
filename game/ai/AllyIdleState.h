#pragma once

#include "engine/math/Vector.h"
#include "game/ai/AllyNonCombatGroup.h"
#include "game/ai/State.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace AI {

// Stands near the player looking about; steps back when the player comes closer than
// _distanceToRetreat and follows when the player is farther than _distanceToFollow.
class AllyIdleState : public InterruptedState {
 public:
  static void Describe(engine::TypeBuilder<AllyIdleState>& type);
  std::string_view Name() const override { return AllyNonCombatGroup::IdleState; }

  void Enter() override;
  void LogicUpdate() override;
  void Transition() override;

 private:
  BaseAllyBehaviour& Ally() const;

  float _distanceToRetreat = 2.0f;  // m
  float _distanceToFollow = 5.0f;   // m
  float _rotationSpeed = 300.0f;    // deg/s
  engine::Vector3 _lookDirection{0.0f, 0.0f, 1.0f};
};

}  // namespace AI
