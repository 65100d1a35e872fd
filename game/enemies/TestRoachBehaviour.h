/*
 * Declares a roach that owns its six behaviour states, shares its read-only sounds, and plugs its
 * bite, rage and respawn into the base class through overrides.
 */
#pragma once

#include <memory>

#include "game/ai/RoachAttackState.h"
#include "game/ai/RoachChasingState.h"
#include "game/ai/RoachCirclingState.h"
#include "game/ai/RoachIdleState.h"
#include "game/ai/RoachRageState.h"
#include "game/ai/RoachRetreatingState.h"
#include "game/enemies/RoachBehaviour.h"

// The common roach: chases, bites, falls back, circles and charges again; may fly into a rage
// when it gets a target.
class TestRoachBehaviour : public RoachBehaviour {
 public:
  static void Describe(engine::TypeBuilder<TestRoachBehaviour>& type);

  TestRoachBehaviour();
  ~TestRoachBehaviour() override;

  void Awake() override;
  void OnDestroy() override;
  void TriggerRage() override;
  void OnObjectSpawn() override;

  // Dereferences without a check, so call it only while _rageState holds a state; the roach keeps
  // ownership.
  AI::RoachRageState& RageState() const { return *_rageState; }

 protected:
  void CustomAttack() override;

 private:
  void ProcessTargetApear();

  // Handed to RollRage each time OnTargetAppear fires, not once per life.
  float _rageChance = 50.0f;  // percent
  std::unique_ptr<AI::RoachIdleState> _idleState;
  std::unique_ptr<AI::RoachChasingState> _chasingState;
  std::unique_ptr<AI::RoachAttackState> _attackingState;
  std::unique_ptr<AI::RoachRetreatingState> _retreatingState;
  std::unique_ptr<AI::RoachCirclingState> _circlingState;
  std::unique_ptr<AI::RoachRageState> _rageState;
  std::shared_ptr<const AudioData> _idleSound;
  std::shared_ptr<const AudioData> _attackSound;
  std::shared_ptr<const AudioData> _rageSound;
};
