#pragma once

#include "game/ai/RangerCombatGroup.h"
#include "game/ai/State.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace AI {

// The ranger holds its ground facing the target and shoots when it is in reach, roughly in front
// and the attack is ready; it chases again once the target is 0.5 m short of its keeping distance.
class RangerCombatStandingState : public InterruptedState {
 public:
  static void Describe(engine::TypeBuilder<RangerCombatStandingState>& type);
  std::string_view Name() const override { return RangerCombatGroup::StandingState; }

  void LogicUpdate() override;
  void Transition() override;

 private:
  BaseAllyBehaviour& Ranger() const;

  float _rotationSpeed = 400.0f;  // deg/s
};

}  // namespace AI
