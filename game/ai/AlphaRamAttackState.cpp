/*
 * Runs a slam on two separate clocks. _attackTimer decides how long the state lasts, while a
 * routine started on the alpha waits out the damage delay and then hurts whoever is near.
 * Avoidance is off between Enter and Exit.
 */
#include "game/ai/AlphaRamAttackState.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/render/ParticleSystem.h"
#include "game/ai/RoachCombatGroup.h"
#include "game/ai/StateMachine.h"
#include "game/audio/AudioController.h"
#include "game/enemies/AlphaRoach.h"

namespace AI {

void AlphaRamAttackState::Enter() {
  auto& alpha = EntityAs<AlphaRoach>();
  _attackTimer = MyTimer(_attackTime);
  // Exit does not stop the routine, so a delay shorter than _attackTime keeps the blow inside the
  // state: with the defaults it lands at 1 s of 2 s.
  alpha.StartRoutine(RamAttack(_applyDamageDeley));
  alpha.EnableAvoiding = false;
}

engine::Routine AlphaRamAttackState::RamAttack(float deley) {
  auto& alpha = EntityAs<AlphaRoach>();
  alpha.TriggerRamAttack();
  if (auto* audio = alpha.AudioController()) audio->PlayClipOnce(alpha.GroundAttackSound());
  if (engine::ParticleSystem* particles = _attackParticles.Get()) {
    particles->Restart();
    particles->Play();
  }
  co_await engine::WaitForSeconds(deley);
  // The position is read after the wait, so the area lies around where the alpha stands when the
  // damage lands.
  alpha.HurtAround(alpha.transform().Position(), _ramAttackRange);
}

void AlphaRamAttackState::LogicUpdate() { _attackTimer.Tick(EntityAs<AlphaRoach>().Time().DeltaTime()); }

void AlphaRamAttackState::Transition() {
  if (_attackTimer.Finished()) StateMachine()->ChangeState(RoachCombatGroup::ChasingState);
}

void AlphaRamAttackState::Exit() {
  auto& alpha = EntityAs<AlphaRoach>();
  alpha.EnableAvoiding = true;
  // The chase already reset this watch when it chose the ram; resetting it again makes the
  // cooldown count from the end of the slam.
  alpha.RamWatch.Reset();
  alpha.AttackWatch().Reset();
}

void AlphaRamAttackState::Describe(engine::TypeBuilder<AlphaRamAttackState>& type) {
  type.Base<State>()
      .Field("_ramAttackRange", &AlphaRamAttackState::_ramAttackRange)
      .Field("_attackTime", &AlphaRamAttackState::_attackTime)
      .Field("_applyDamageDeley", &AlphaRamAttackState::_applyDamageDeley)
      .Field("_attackParticles", &AlphaRamAttackState::_attackParticles);
}

}  // namespace AI
