#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ai/AlphaCombatGroup.h"
#include "game/ai/State.h"
#include "game/core/MyTimer.h"

namespace engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace AI {

// The ground slam at the end of a ram: every human within _ramAttackRange when the damage lands,
// _applyDamageDeley seconds after the slam starts, is hurt. Both cooldowns restart when it ends.
class AlphaRamAttackState : public State {
 public:
  static void Describe(engine::TypeBuilder<AlphaRamAttackState>& type);
  std::string_view Name() const override { return AlphaCombatGroup::RamAttackState; }

  void Enter() override;
  void LogicUpdate() override;
  void Transition() override;
  void Exit() override;

 private:
  engine::Routine RamAttack(float deley);

  float _ramAttackRange = 3.0f;    // m
  float _attackTime = 2.0f;        // s
  float _applyDamageDeley = 1.0f;  // s
  engine::Ref<engine::ParticleSystem> _attackParticles;
  MyTimer _attackTimer;
};

}  // namespace AI
