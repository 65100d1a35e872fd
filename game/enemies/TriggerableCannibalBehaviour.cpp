/*
 * Runs a cannibal through two flags. While _requireTriggering is set, Update only looks for a
 * target, and finding one clears the flag and starts the StartTrigger routine. That routine sets
 * _isTriggered at its end, and Update does not chase before then. Damage and recoil also depend on
 * _isTriggered, and RequireTriggering returns both flags to waiting for a new life.
 */
#include "game/enemies/TriggerableCannibalBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/actors/EntityStats.h"
#include "game/audio/AudioData.h"
#include "game/core/GameConstants.h"
#include "game/flow/LevelManager.h"

using namespace engine;

const int TriggerableCannibalBehaviour::Trigger1Param = Animator::StringToHash("Trigger1");

void TriggerableCannibalBehaviour::Awake() {
  CannibalBehaviour::Awake();
  RegisterSound(_triggerSound);
  RegisterSound(_idleSound);
  PlaySound(_idleSound);
}

void TriggerableCannibalBehaviour::Start() {
  // Stays on layer 0 until StartTrigger ends and moves the object to the enemy layer.
  if (_immortalOnTriggering) gameObject().SetLayer(0);
}

void TriggerableCannibalBehaviour::UpdateTarget(float seconds, float range) {
  if (!ScanDue(seconds)) return;
  if (TakeHumanInRange(range)) StopSound(_idleSound);
}

void TriggerableCannibalBehaviour::Update() {
  CannibalBehaviour::Update();
  const float deltaTime = Time().DeltaTime();
  _hitReactionTimer.Tick(deltaTime);
  if (!LevelManager::ActorsMayAct() || !IsAlive()) return;
  _findTargetWatch.Tick(deltaTime);
  // A target alone is not enough: a pooled cannibal can be given one at spawn and still has to
  // wake, so the flag keeps it in this branch.
  if (!TargetExist() || _requireTriggering) {
    if (PlayerNoticeable(true)) UpdateTarget(1.0f, _chasingRange);
    if (TargetExist() && _requireTriggering) {
      // Cleared before the routine starts, so the next frame cannot start a second one.
      _requireTriggering = false;
      StartRoutine(StartTrigger());
    }
    // Leaves even when a target was just found, so the chase starts on a later frame at the
    // earliest.
    return;
  }
  // During the waking sequence, 0.9 s by default, both flags are false and the cannibal waits
  // here.
  if (isAttacking() || !_isTriggered) return;
  ChaseStep(_chasingSpeed);
  UpdateTarget(2.0f, _chasingRange);
}

Routine TriggerableCannibalBehaviour::StartTrigger() {
  SetAnimatorTrigger(Trigger1Param);
  OnTriggerStarted.Invoke();
  PlaySoundOnce(_triggerSound);
  co_await WaitForSeconds(_triggerTime);
  _isTriggered = true;
  gameObject().SetLayer(GameConstants::EnemyLayerIndex);
}

void TriggerableCannibalBehaviour::RequireTriggering() {
  _isTriggered = false;
  _requireTriggering = true;
  if (_immortalOnTriggering) gameObject().SetLayer(0);
}

void TriggerableCannibalBehaviour::TakeDamage(const AttackInfo& info) {
  if (!_isTriggered && _immortalOnTriggering) {
    // The hit still reaches the base, with its attacker and critical flag kept: a blow of 30
    // arrives as 0.
    CannibalBehaviour::TakeDamage(AttackInfo(0.0f, info.Attacker(), info.IsCritical()));
    return;
  }
  CannibalBehaviour::TakeDamage(info);
}

void TriggerableCannibalBehaviour::TakeRecoil(const Vector3& direction) {
  // Recoil is dropped until the cannibal is awake, even when _immortalOnTriggering is off.
  if (_isTriggered) CannibalBehaviour::TakeRecoil(direction);
}

void TriggerableCannibalBehaviour::ProcessDeath() {
  CannibalBehaviour::ProcessDeath();
  StopSound(_attackSound);
}

void TriggerableCannibalBehaviour::AttackCallback() {
  if (!_attackTimer.Finished()) return;
  StartBlow();
  StartRoutine(DeleyedBite());
}

void TriggerableCannibalBehaviour::HitReaction() {
  if (!_hitReactionTimer.Finished()) return;
  // A hit that gets a reaction also restarts the wait for the next bite.
  _attackTimer.Reset();
  _hitReactionTimer.Reset();
  ShowHitReaction(Random::Range(0, 2));
  PlaySoundOnce(_hitReactionSound);
}

void TriggerableCannibalBehaviour::Describe(TypeBuilder<TriggerableCannibalBehaviour>& type) {
  type.Base<CannibalBehaviour>()
      .Field("OnTriggerStarted", &TriggerableCannibalBehaviour::OnTriggerStarted)
      .Field("_chasingSpeed", &TriggerableCannibalBehaviour::_chasingSpeed)
      .Field("_chasingRange", &TriggerableCannibalBehaviour::_chasingRange)
      .Field("_triggerTime", &TriggerableCannibalBehaviour::_triggerTime)
      .Field("_immortalOnTriggering", &TriggerableCannibalBehaviour::_immortalOnTriggering)
      .Field("_idleSound", &TriggerableCannibalBehaviour::_idleSound)
      .Field("_triggerSound", &TriggerableCannibalBehaviour::_triggerSound);
}
