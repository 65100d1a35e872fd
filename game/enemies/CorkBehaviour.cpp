/*
 * Strikes on a timer without looking for a target first. Update fires the animation and starts
 * ApplyDamage, whose two waits put the particles halfway through the authored animation length and
 * the damage at its end. Victims are chosen only at that end, by a radius search on the ally mask
 * narrowed to a cone.
 */
#include "game/enemies/CorkBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/actors/EntityStats.h"
#include "game/audio/AudioController.h"
#include "game/audio/AudioData.h"
#include "game/core/GameConstants.h"
#include "game/flow/LevelManager.h"

using namespace engine;

CorkBehaviour::CorkBehaviour() {
  // These fields are inherited, and C++ does not let a constructor's initialiser list set a base
  // class's members, so they are assigned in the body.
  CanFindTarget = true;
  _rotationSpeed = 400.0f;
  _points = 1;
  _smoothMovement = 0.15f;
}

void CorkBehaviour::Awake() {
  EnemyBehaviour::Awake();
  // The leading `::` names the class, because inside this scope the inherited accessor of the same
  // name hides it.
  if (::AudioController* audio = AudioController()) {
    audio->AddClip(_idleSound.get());
    audio->AddClip(_attackSound.get());
    audio->PlayClip(_idleSound.get());
  }
  _attackTimer = MyTimer(_attackRate);
}

void CorkBehaviour::Update() {
  EnemyBehaviour::Update();
  if (!LevelManager::ActorsMayAct() || (_stats && _stats->IsDead())) return;
  const float deltaTime = Time().DeltaTime();
  _findTargetWatch.Tick(deltaTime);
  _attackTimer.Tick(deltaTime);
  if (!_attackTimer.Finished()) return;
  // Reset as the strike starts, so the rhythm runs from start to start: at the default rate of 1
  // s, the 0.32 s animation fits inside the interval and does not lengthen it.
  _attackTimer.Reset();
  SetAnimatorTrigger(ShootTriggerParam);
  StartRoutine(ApplyDamage());
}

// A radius of 1 m at a Z scale of 2 reaches 2 m. The scale is the local one, so a parent's scale
// does not count.
float CorkBehaviour::StrikeReach() const { return _attackRadius * transform().LocalScale().z; }

Routine CorkBehaviour::ApplyDamage() {
  OnAttackStarted.Invoke();
  PlayOnce(_attackSound);
  co_await WaitForSeconds(_attackAnimationLength * 0.5f);
  if (_hitParticles) _hitParticles->Restart();
  co_await WaitForSeconds(_attackAnimationLength * 0.5f);
  // Read after both waits, so the cone follows the cork's pose when the damage lands, 0.32 s after
  // the start by default.
  const Vector3 position = transform().Position();
  const Vector3 forward = transform().Forward();
  _struck = FindAround(position, StrikeReach(), GameConstants::AllyMask());
  for (EntityBehaviour* actor : _struck) {
    // `_attackRange` is the full opening, so the default 90 accepts up to 45 degrees off the
    // forward axis, 45 itself included. The angle is taken in space, so height counts too.
    if (Angle(actor->transform().Position() - position, forward) > _attackRange * 0.5f) continue;
    actor->TakeDamage(AttackInfo(_damage, this, false));
  }
}

void CorkBehaviour::PlayOnce(const std::shared_ptr<const AudioData>& sound) {
  if (::AudioController* audio = AudioController()) audio->PlayClipOnce(sound.get());
}

void CorkBehaviour::ProcessDeath() {
  EnemyBehaviour::ProcessDeath();
  OnDiedEvent.Invoke();
}

void CorkBehaviour::Describe(TypeBuilder<CorkBehaviour>& type) {
  type.Base<EnemyBehaviour>()
      .Field("OnDiedEvent", &CorkBehaviour::OnDiedEvent)
      .Field("_attackRate", &CorkBehaviour::_attackRate)
      .Field("_attackAnimationLength", &CorkBehaviour::_attackAnimationLength)
      .Field("_attackRange", &CorkBehaviour::_attackRange)
      .Field("_attackRadius", &CorkBehaviour::_attackRadius)
      .Field("_damage", &CorkBehaviour::_damage)
      .Field("_hitParticles", &CorkBehaviour::_hitParticles)
      .Field("_idleSound", &CorkBehaviour::_idleSound)
      .Field("_attackSound", &CorkBehaviour::_attackSound);
}
