/*
 * Runs a roach that blows itself up. Awake checks the six states, wires them into the base's state
 * machine and subscribes to the target event, whose handler silences the idle sound and rolls for
 * rage. StartAttack raises the _exploding flag, which makes the damage and recoil overrides drop
 * their calls, and CustomAttack does the blast and then turns it on the roach's own stats.
 * OnObjectSpawn undoes the flag and the shortened switch-off delay, so a pooled roach can explode
 * again.
 */
#include "game/enemies/TeenRoachBehaviour.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/actors/EntityStats.h"
#include "game/audio/AudioController.h"
#include "game/audio/AudioData.h"

TeenRoachBehaviour::TeenRoachBehaviour()
    : _idleState(std::make_unique<AI::RoachIdleState>()),
      _chasingState(std::make_unique<AI::TeenRoachChasingState>()),
      _attackingState(std::make_unique<AI::TeenRoachAttackState>()),
      _retreatingState(std::make_unique<AI::RoachRetreatingState>()),
      _circlingState(std::make_unique<AI::RoachCirclingState>()),
      _rageState(std::make_unique<AI::RoachRageState>()) {}

TeenRoachBehaviour::~TeenRoachBehaviour() = default;

void TeenRoachBehaviour::Awake() {
  RoachBehaviour::Awake();
  // Saved here because the blast overwrites the stats' delay with 0.25 s, and OnObjectSpawn needs
  // the original to put back.
  if (_stats) _authoredDisableTime = _stats->DisableTime();
  // These checks come before BuildMachine because it is handed all six pointers dereferenced.
  RequireState(_idleState, "_idleState");
  RequireState(_chasingState, "_chasingState");
  RequireState(_attackingState, "_attackingState");
  RequireState(_retreatingState, "_retreatingState");
  RequireState(_circlingState, "_circlingState");
  RequireState(_rageState, "_rageState");
  BuildMachine(std::make_unique<AI::RoachRetreatingGroup>(), *_idleState, *_chasingState, *_attackingState,
               *_retreatingState, *_circlingState, *_rageState);
  OnTargetAppear.Add(this, &TeenRoachBehaviour::ProcessTargetApear);
  RegisterSound(_idleSound);
  RegisterSound(_rageSound);
  RegisterSound(_explodingSound);
  PlaySound(_idleSound);
}

void TeenRoachBehaviour::OnDestroy() {
  OnTargetAppear.Remove(this, &TeenRoachBehaviour::ProcessTargetApear);
  RoachBehaviour::OnDestroy();
}

void TeenRoachBehaviour::ProcessTargetApear() {
  StopSound(_idleSound);
  RollRage(_rageChance, *_rageState);
}

void TeenRoachBehaviour::StartAttack(float deley) {
  RoachBehaviour::StartAttack(deley);
  // The sound waits for the same delay that the base attack was given.
  if (_audioController) _audioController->PlayClipDelayed(_explodingSound.get(), deley);
  // Set at once, not after the delay: with a delay of 1 s the roach already ignores hits during
  // that second.
  _exploding = true;
}

void TeenRoachBehaviour::TakeDamage(const AttackInfo& info) {
  if (!_exploding) RoachBehaviour::TakeDamage(info);
}

void TeenRoachBehaviour::TakeRecoil(const engine::Vector3& direction) {
  if (!_exploding) RoachBehaviour::TakeRecoil(direction);
}

void TeenRoachBehaviour::CustomAttack() {
  HurtAround(transform().Position(), _explodeRadius);
  // The blast outlives the roach: the particles leave it and stay where it burst.
  if (engine::ParticleSystem* particles = _explodeParticles.Get()) {
    particles->transform().SetParent(nullptr, true);
    // After the first blast the particles have no parent and no longer follow the roach, so a
    // reused roach has to bring them to its new position.
    particles->transform().SetPosition(transform().Position());
    particles->Restart();
    particles->Play();
  }
  if (!_stats) return;
  // Set before the damage, so a death it causes already finds the short delay.
  _stats->SetDisableTime(ExplodedDisableTime);
  // Straight to the stats: its own TakeDamage ignores everything while it explodes. A full-health
  // blow also tells dismemberment to scatter the body.
  _stats->TakeDamage(AttackInfo(_stats->MaxHealth(), this, true));
}

void TeenRoachBehaviour::TriggerRage() {
  RoachBehaviour::TriggerRage();
  PlaySoundOnce(_rageSound);
}

void TeenRoachBehaviour::OnObjectSpawn() {
  RoachBehaviour::OnObjectSpawn();
  // Left set, the flag would make a reused roach ignore hits from its spawn on.
  _exploding = false;
  if (_stats) _stats->SetDisableTime(_authoredDisableTime);
  _stateMachine.Initialize(_idleState.get());
}

void TeenRoachBehaviour::Describe(engine::TypeBuilder<TeenRoachBehaviour>& type) {
  type.Base<RoachBehaviour>()
      .Field("_explodeRadius", &TeenRoachBehaviour::_explodeRadius)
      .Field("_explodeParticles", &TeenRoachBehaviour::_explodeParticles)
      .Field("_rageChance", &TeenRoachBehaviour::_rageChance)
      .Field("_idleState", &TeenRoachBehaviour::_idleState)
      .Field("_chasingState", &TeenRoachBehaviour::_chasingState)
      .Field("_attackingState", &TeenRoachBehaviour::_attackingState)
      .Field("_retreatingState", &TeenRoachBehaviour::_retreatingState)
      .Field("_circlingState", &TeenRoachBehaviour::_circlingState)
      .Field("_rageState", &TeenRoachBehaviour::_rageState)
      .Field("_idleSound", &TeenRoachBehaviour::_idleSound)
      .Field("_explodingSound", &TeenRoachBehaviour::_explodingSound)
      .Field("_rageSound", &TeenRoachBehaviour::_rageSound);
}
