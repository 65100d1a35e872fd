#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Routine.h"
#include "game/actors/EnemyBehaviour.h"
#include "game/core/MyTimer.h"
#include "game/core/StopWatch.h"

class RagdollController;
struct AudioData;

// What the cannibal kinds share: the chase toward a living target, the "Attack" task that bites,
// the "BloodFX" splash, the hit and death reactions and their sounds. Each kind decides when it
// may chase and how its bite lands.
class CannibalBehaviour : public EnemyBehaviour {
 public:
  static void Describe(engine::TypeBuilder<CannibalBehaviour>& type);

  static constexpr std::string_view AttackTaskName = "Attack";
  static constexpr float AttackTaskTime = 0.75f;  // s
  static constexpr float BiteDeley = 0.35f;       // s from the start of a blow to its bite
  // A cannibal without a target looks for one only while the player is this near (m).
  static constexpr float NoticeDistance = 16.0f;
  // Nearer than this (m) to its target it stops walking and only turns to face it.
  static constexpr float ChaseStopDistance = 1.5f;
  static constexpr float ChaseTurnRate = 500.0f;  // degrees per second
  static constexpr std::string_view BloodFXTag = "BloodFX";

  void Awake() override;
  void OnDestroy() override;

  bool isAttacking() const { return _taskManager.ContainsTask(AttackTaskName); }

 protected:
  // The "Attack" task's callback, run every frame the task lives.
  virtual void AttackCallback() = 0;
  // On every OnDamageTaken, before the kinds' own listeners.
  virtual void HitReaction() = 0;

  // Walks toward the target (or, close, turns to it) and starts a blow when the attack timer
  // allows and the target is within reach.
  void ChaseStep(float speed);
  // Whether `seconds` have passed on the find-target stopwatch since its last reset; if so it is
  // reset.
  bool ScanDue(float seconds);
  // Whether the player's character is within NoticeDistance, measured on the ground plane or in
  // space.
  bool PlayerNoticeable(bool onGroundPlane);
  // Targets the human GetHuman(range) gives, if any, and paths to it. True when the path target
  // changed.
  bool TakeHumanInRange(float range);
  // The common start of a blow: timers reset, the trigger, OnAttackStarted, the sound and the
  // splash at the target.
  void StartBlow();
  engine::Routine DeleyedBite();
  // The target takes the cannibal's damage, if both still live.
  void Bite();
  // "HitReactionNumber" = `number`, then the trigger "OnHitted".
  void ShowHitReaction(int number);
  // The attack sound stopped; the actor bases do the rest of a death.
  void DeathReaction();
  void ResetTimers();
  bool IsAlive() const;
  // The pooled kinds' way back to a purely animated body at each spawn: the animator on, the
  // puppet component off.
  void DisablePuppet();


  float _attackRate = 1.0f;   // s between blows
  float _attackRange = 1.0f;  // m
  float _damage = 1.0f;
  std::shared_ptr<const AudioData> _attackSound;
  std::shared_ptr<const AudioData> _hitReactionSound;
  MyTimer _attackTimer;
  MyTimer _hitReactionTimer{1.0f};
  StopWatch _findTargetWatch;
  // The body's ragdoll switches in the children, if the body has them; taken at creation.
  RagdollController* _ragdoll = nullptr;

 private:
  void OnHit() { HitReaction(); }
  void OnDeath() { DeathReaction(); }
};
