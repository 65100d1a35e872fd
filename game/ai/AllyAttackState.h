#pragma once

#include "game/ai/AllyCombatGroup.h"
#include "game/ai/State.h"
#include "game/core/MyTimer.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace AI {

// One melee strike: started on entry (it lands after the weapon's delay), then _attackTime
// seconds of keeping the target in front before chasing again.
class AllyAttackState : public State {
 public:
  static void Describe(engine::TypeBuilder<AllyAttackState>& type);
  std::string_view Name() const override { return AllyCombatGroup::AttackState; }

  void Enter() override;
  void LogicUpdate() override;
  void Transition() override;
  void Exit() override;

 private:
  BaseAllyBehaviour& Ally() const;

  float _attackTime = 1.0f;  // s
  MyTimer _attackTimer;
};

}  // namespace AI
