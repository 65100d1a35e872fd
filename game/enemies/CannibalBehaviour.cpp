/*
 * Supplies the chase and blow steps that a cannibal kind combines in its own update. ChaseStep
 * walks or turns the actor and queues the attack task when timer and range allow; the task runs
 * the kind's AttackCallback, which can use StartBlow and a direct or delayed bite. Damage and
 * death events from the stats lead to the kind's HitReaction and the shared DeathReaction.
 */
#include "game/enemies/CannibalBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Transform.h"
#include "game/actors/EntityStats.h"
#include "game/actors/HumanBehaviour.h"
#include "game/audio/AudioData.h"
#include "game/audio/AudioController.h"
#include "game/core/ObjectPooler.h"
#include "game/core/TransformExtensions.h"
#include "game/core/Vector3Extension.h"
#include "game/player/PlayerBehaviour.h"
#include "game/ragdoll/RagdollController.h"

using namespace engine;

void CannibalBehaviour::Awake() {
  EnemyBehaviour::Awake();
  RegisterSound(_attackSound);
  RegisterSound(_hitReactionSound);
  // Built here and not in the member's initialiser, so that it follows the `_attackRate` that
  // content may have authored.
  _attackTimer = MyTimer(_attackRate);
  _ragdoll = GetComponentInChildren<RagdollController>(true);
  if (_stats) {
    _stats->OnDamageTaken.Add(this, &CannibalBehaviour::OnHit);
    _stats->OnDied.Add(this, &CannibalBehaviour::OnDeath);
  }
}

void CannibalBehaviour::OnDestroy() {
  // Both handlers taken in Awake are removed before the base teardown, so the stats keep no call
  // into a destroyed cannibal.
  if (_stats) {
    _stats->OnDamageTaken.Remove(this, &CannibalBehaviour::OnHit);
    _stats->OnDied.Remove(this, &CannibalBehaviour::OnDeath);
  }
  EnemyBehaviour::OnDestroy();
}

bool CannibalBehaviour::IsAlive() const { return _stats && !_stats->IsDead(); }

void CannibalBehaviour::ChaseStep(float speed) {
  EntityBehaviour* target = Target();
  if (!target) return;
  const float deltaTime = Time().DeltaTime();
  const Vector3 toTarget = target->transform().Position() - transform().Position();
  const float distance = Magnitude(toTarget);
  // The distance is measured in space before this frame's move, and the attack test below uses the
  // same value. Turning uses only the ground-plane part of a direction, so a height difference
  // does not tilt the body; a 0.02 s frame turns it by up to 10 degrees.
  if (distance > ChaseStopDistance) {
    PathfindingMove(speed);
    TransformExtensions::LookInDirection(transform(), Vector3Extension::ExcludeY(MoveDirection()),
                                         ChaseTurnRate * deltaTime);
  } else {
    TransformExtensions::LookInDirection(transform(), Normalize(Vector3Extension::ExcludeY(toTarget)),
                                         ChaseTurnRate * deltaTime);
  }
  _attackTimer.Tick(deltaTime);
  if (_attackTimer.Finished() && distance <= _attackRange) {
    // The timer is not reset here: the callback runs on every frame of the task and must test the
    // timer itself, and StartBlow resets it.
    _taskManager.AddTask(std::string(AttackTaskName), AttackTaskTime, [this] { AttackCallback(); });
  }
}

// The caller must tick the stopwatch. A passed check uses up the interval, so in a combined
// condition this belongs last, after the tests that may fail.
bool CannibalBehaviour::ScanDue(float seconds) {
  if (!_findTargetWatch.Check(seconds)) return false;
  _findTargetWatch.Reset();
  return true;
}

bool CannibalBehaviour::PlayerNoticeable(bool onGroundPlane) {
  const PlayerBehaviour* player = Player();
  if (!player) return false;
  const Vector3 offset = player->transform().Position() - transform().Position();
  // The choice matters on uneven ground: a player 12 m away and 12 m higher is about 17 m off in
  // space and goes unnoticed, but is 12 m off on the ground plane and is noticed.
  return Magnitude(onGroundPlane ? Vector3Extension::ExcludeY(offset) : offset) <= NoticeDistance;
}

bool CannibalBehaviour::TakeHumanInRange(float range) {
  SetTarget(GetHuman(range));
  const EntityBehaviour* target = Target();
  // The search result has already replaced the target. If there is none, the old path target
  // stays; if it is the one already pathed to, the path is left alone and the result is false.
  if (!target || PathfindingTarget() == &target->transform()) return false;
  SetPathfindingTarget(&target->transform());
  return true;
}

void CannibalBehaviour::StartBlow() {
  _attackTimer.Reset();
  // A kind that tests this timer before reacting to a hit does not flinch over the start of its
  // own blow.
  _hitReactionTimer.Reset();
  SetAnimatorTrigger(ShootTriggerParam);
  OnAttackStarted.Invoke();
  PlaySoundOnce(_attackSound);
  if (ObjectPooler* pooler = ObjectPooler::Instance(); pooler && pooler->ContainsTag(BloodFXTag)) {
    if (const EntityBehaviour* target = Target()) {
      pooler->SpawnObjectFromPool(BloodFXTag, target->transform().Position(), QuaternionIdentity);
    }
  }
}

Routine CannibalBehaviour::DeleyedBite() {
  // The target is looked up after the wait, so the bite lands on whoever is the target by then,
  // and not at all if the cannibal has died meanwhile.
  co_await WaitForSeconds(BiteDeley);
  Bite();
}

void CannibalBehaviour::Bite() {
  EntityBehaviour* target = Target();
  if (target && IsAlive()) target->TakeDamage(AttackInfo(_damage, this, false));
}

void CannibalBehaviour::ShowHitReaction(int number) {
  if (!_animator) return;
  // The number is set before the trigger so that a transition fired by the trigger reads the new
  // value.
  _animator->SetFloat(HitReactionNumberParam, static_cast<float>(number));
  _animator->SetTrigger(OnHittedTriggerParam);
}

void CannibalBehaviour::DeathReaction() {
  // The death itself (layer 0, colliders off, "DeathNumber" and "OnDead") is the actor bases'
  // ProcessDeath, run by the same event.
  StopSound(_attackSound);
}

void CannibalBehaviour::ResetTimers() {
  _attackTimer = MyTimer(_attackRate);
  _hitReactionTimer = MyTimer(1.0f);
}

void CannibalBehaviour::DisablePuppet() {
  if (_ragdoll) _ragdoll->DisablePuppet();
}

void CannibalBehaviour::Describe(TypeBuilder<CannibalBehaviour>& type) {
  type.Base<EnemyBehaviour>()
      .Field("_attackRate", &CannibalBehaviour::_attackRate)
      .Field("_attackRange", &CannibalBehaviour::_attackRange)
      .Field("_damage", &CannibalBehaviour::_damage)
      .Field("_attackSound", &CannibalBehaviour::_attackSound)
      .Field("_hitReactionSound", &CannibalBehaviour::_hitReactionSound);
}
