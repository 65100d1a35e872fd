#pragma once

#include "game/ai/RoachCombatGroup.h"
#include "game/ai/State.h"
#include "game/core/MyTimer.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace AI {

// One bite: the blow starts on entry, its damage lands _applyDamageDeley seconds later, and the
// roach turns slowly after its victim for _attackTime seconds before chasing again.
class RoachAttackState : public State {
 public:
  static void Describe(engine::TypeBuilder<RoachAttackState>& type);
  std::string_view Name() const override { return RoachCombatGroup::AttackState; }

  void Enter() override;
  void LogicUpdate() override;
  void Transition() override;
  void Exit() override;

 private:
  float _applyDamageDeley = 0.5f;  // s
  float _attackTime = 0.5f;        // s
  MyTimer _attackTimer;
};

}  // namespace AI
