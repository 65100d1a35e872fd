/*
 * Drives a cannibal with timers and flags. Update looks for a human while there is no target and
 * otherwise chases and rescans, unless the cannibal is emoting or attacking. Damage can supply a
 * target too, through Aggro, without any scan. The first rage sets _isRaged, which blocks later
 * rage rolls.
 */
#include "game/enemies/TestEnemyBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Random.h"
#include "game/actors/EntityStats.h"
#include "game/audio/AudioData.h"
#include "game/flow/LevelManager.h"

using namespace engine;

const int TestEnemyBehaviour::OnRagedTriggerParam = Animator::StringToHash("OnRaged");

void TestEnemyBehaviour::Awake() {
  CannibalBehaviour::Awake();
  RegisterSound(_idleSound);
  RegisterSound(_rageSound);
  PlaySound(_idleSound);
  _emoteTimer = MyTimer(Random::Range(1.5f, 4.0f));
  if (_stats) _stats->OnDamageTaken.Add(this, &TestEnemyBehaviour::Aggro);
}

void TestEnemyBehaviour::OnDestroy() {
  if (_stats) _stats->OnDamageTaken.Remove(this, &TestEnemyBehaviour::Aggro);
  CannibalBehaviour::OnDestroy();
}

void TestEnemyBehaviour::Start() { UpdateTarget(); }

void TestEnemyBehaviour::UpdateTarget() {
  if (TakeHumanInRange(_chasingRange)) StopSound(_idleSound);
}

void TestEnemyBehaviour::TryUpdateTarget(float seconds) {
  if (ScanDue(seconds)) UpdateTarget();
}

void TestEnemyBehaviour::Update() {
  CannibalBehaviour::Update();
  const float deltaTime = Time().DeltaTime();
  _hitReactionTimer.Tick(deltaTime);
  // The hit reaction timer ticks above this return and so runs even while actors may not act; the
  // scan watch below does not.
  if (!LevelManager::ActorsMayAct() || !IsAlive()) return;
  _findTargetWatch.Tick(deltaTime);
  if (!TargetExist()) {
    if (PlayerNoticeable(true)) TryUpdateTarget(1.0f);
    // Reached only in a frame that began without a target, so a target taken through Aggro brings
    // no roll. A draw of 24 starts the rage, a draw of 25 does not.
    if (TargetExist() && !_isRaged && Random::Range(0.0f, 100.0f) < RageChance) {
      _taskManager.AddTask(std::string(EmoteTaskName), EmoteTaskTime, [this] { Rage(); });
    }
  } else if (!IsEmoting() && !isAttacking()) {
    ChaseStep(_moveSpeed);
    TryUpdateTarget(2.0f);
  }
  if (!PathExist() && TargetExist()) {
    // Ticks only in frames with a target but no path, so a spell with a path pauses the wait
    // instead of restarting it.
    _emoteTimer.Tick(deltaTime);
    if (_emoteTimer.Finished()) {
      _emoteTimer = MyTimer(Random::Range(2.0f, 4.0f));
      SetAnimatorTrigger(OnRagedTriggerParam);
    }
  }
}

void TestEnemyBehaviour::Rage() {
  // The task calls this every frame of its life; only the first call shows the rage.
  if (!_isRaged) {
    OnRageAction.Invoke();
    SetAnimatorTrigger(OnRagedTriggerParam);
    PlaySoundOnce(_rageSound);
  }
  _isRaged = true;
}

void TestEnemyBehaviour::AttackCallback() {
  if (!_attackTimer.Finished() || !Target()) return;
  StartBlow();
  StartRoutine(DeleyedBite());
}

void TestEnemyBehaviour::HitReaction() {
  if (!_hitReactionTimer.Finished()) return;
  // Being hit also restarts the attack timer, which puts off the next bite.
  _attackTimer.Reset();
  _hitReactionTimer.Reset();
  // Swaps 0 and 1, so two reactions in a row differ; the first one shown is 1.
  _hitReactionNumber = 1 - _hitReactionNumber;
  PlaySoundOnce(_hitReactionSound);
  ShowHitReaction(_hitReactionNumber);
}

void TestEnemyBehaviour::Aggro() {
  // A cannibal that already has a target keeps it, whoever hits it.
  if (TargetExist() || !_stats) return;
  EntityBehaviour* attacker = _stats->LastAttack().Attacker();
  SetTarget(attacker);
  if (const EntityBehaviour* target = Target()) SetPathfindingTarget(&target->transform());
}

void TestEnemyBehaviour::Describe(TypeBuilder<TestEnemyBehaviour>& type) {
  type.Base<CannibalBehaviour>()
      .Field("_moveSpeed", &TestEnemyBehaviour::_moveSpeed)
      .Field("_chasingRange", &TestEnemyBehaviour::_chasingRange)
      .Field("_idleSound", &TestEnemyBehaviour::_idleSound)
      .Field("_rageSound", &TestEnemyBehaviour::_rageSound);
}
