#pragma once

#include "game/ai/AllyNonCombatGroup.h"
#include "game/ai/State.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace AI {

// Walks back to the follow point, slowing down as it arrives. The ally may fight again only once
// it has come within _stopRadiusCombat (ReturnedToPlayer), and settles into idle within
// _stopRadius.
class AllyMoveToPlayerState : public InterruptedState {
 public:
  static void Describe(engine::TypeBuilder<AllyMoveToPlayerState>& type);
  std::string_view Name() const override { return AllyNonCombatGroup::MoveToPlayerState; }

  void Enter() override;
  void LogicUpdate() override;
  void Transition() override;
  void Exit() override;

 protected:
  BaseAllyBehaviour& Ally() const;
  // The full _followSpeed from 5 m out, down to 0.3 of it at _stopRadius and closer.
  float FollowSpeed(float distanceToFollowPoint) const;
  // Sets ReturnedToPlayer within _stopRadiusCombat.
  void MarkReturned(float distanceToFollowPoint) const;

  float _stopRadius = 3.0f;        // m
  float _stopRadiusCombat = 3.0f;  // m
  float _followSpeed = 4.5f;       // m/s
  float _rotationSpeed = 300.0f;   // deg/s
};

}  // namespace AI
