/*
 * Runs one strike from start to end: entry starts the timer and the attack, each update ticks the
 * timer, and the transition turns the ally until time is up.
 */
#include "game/ai/AllyAttackState.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "game/ai/StateMachine.h"
#include "game/allies/BaseAllyBehaviour.h"

namespace AI {

namespace {

// A quarter turn takes 0.36 s, well inside the default strike of 1 s.
constexpr float StrikeTurnRate = 250.0f;  // deg/s

}  // namespace

BaseAllyBehaviour& AllyAttackState::Ally() const { return EntityAs<BaseAllyBehaviour>(); }

void AllyAttackState::Enter() {
  _attackTimer = MyTimer(_attackTime);
  Ally().StartAttack();
}

void AllyAttackState::LogicUpdate() { _attackTimer.Tick(Ally().Time().DeltaTime()); }

void AllyAttackState::Transition() {
  if (_attackTimer.Finished()) {
    StateMachine()->ChangeState(AllyCombatGroup::ChasingState);
  } else {
    Ally().TurnToTarget(StrikeTurnRate);
  }
}

void AllyAttackState::Exit() {
  BaseAllyBehaviour& ally = Ally();
  // Restarted as the strike ends, so the strike's own length isn't counted.
  ally.AttackWatch().Reset();
  if (ally.TargetExist()) return;
  // The target was lost during the strike, so look for another before the chase begins.
  ally.UpdateTarget();
  ally.ScanWatch().Reset();
}

void AllyAttackState::Describe(engine::TypeBuilder<AllyAttackState>& type) {
  type.Base<State>().Field("_attackTime", &AllyAttackState::_attackTime);
}

}  // namespace AI
