#pragma once

#include "game/ai/RangerCombatGroup.h"
#include "game/ai/State.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace AI {

// One volley: the ranger stops and starts it on entry (the shots land after the weapon's delay)
// and leaves on the next pass, back to standing, or to the player when it must return.
class RangerAttackState : public State {
 public:
  static void Describe(engine::TypeBuilder<RangerAttackState>& type);
  std::string_view Name() const override { return RangerCombatGroup::AttackState; }

  void Enter() override;
  void Transition() override;
  void Exit() override;

 private:
  BaseAllyBehaviour& Ranger() const;
};

}  // namespace AI
