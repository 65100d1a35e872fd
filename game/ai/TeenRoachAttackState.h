#pragma once

#include "game/ai/RoachCombatGroup.h"
#include "game/ai/State.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace AI {

// The young roach's last act: the blow starts and the explosion follows _applyDamageDeley seconds
// later. The state is never left: the roach dies in its own explosion.
class TeenRoachAttackState : public State {
 public:
  static void Describe(engine::TypeBuilder<TeenRoachAttackState>& type);
  std::string_view Name() const override { return RoachCombatGroup::AttackState; }

  void Enter() override;

 private:
  float _applyDamageDeley = 0.5f;  // s
};

}  // namespace AI
