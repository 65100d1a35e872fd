/*
 * Sets up and runs a biting roach on the state machine of its base class. Awake checks the states,
 * hands them to the machine and subscribes to the target event, whose handler rolls for rage and
 * ends the idle sound. CustomAttack deals the damage, and OnObjectSpawn puts the machine back to
 * idle for a pooled roach.
 */
#include "game/enemies/TestRoachBehaviour.h"

#include "engine/content/TypeBuilder.h"
#include "game/actors/EntityStats.h"
#include "game/audio/AudioData.h"

// The state pointers are filled here, so they are set before Awake even when no content has
// touched them.
TestRoachBehaviour::TestRoachBehaviour()
    : _idleState(std::make_unique<AI::RoachIdleState>()),
      _chasingState(std::make_unique<AI::RoachChasingState>()),
      _attackingState(std::make_unique<AI::RoachAttackState>()),
      _retreatingState(std::make_unique<AI::RoachRetreatingState>()),
      _circlingState(std::make_unique<AI::RoachCirclingState>()),
      _rageState(std::make_unique<AI::RoachRageState>()) {}

TestRoachBehaviour::~TestRoachBehaviour() = default;

void TestRoachBehaviour::Awake() {
  RoachBehaviour::Awake();
  // Checked before BuildMachine, which is handed every one of these pointers dereferenced.
  RequireState(_idleState, "_idleState");
  RequireState(_chasingState, "_chasingState");
  RequireState(_attackingState, "_attackingState");
  RequireState(_retreatingState, "_retreatingState");
  RequireState(_circlingState, "_circlingState");
  RequireState(_rageState, "_rageState");
  BuildMachine(std::make_unique<AI::RoachRetreatingGroup>(), *_idleState, *_chasingState, *_attackingState,
               *_retreatingState, *_circlingState, *_rageState);
  OnTargetAppear.Add(this, &TestRoachBehaviour::ProcessTargetApear);
  RegisterSound(_idleSound);
  RegisterSound(_attackSound);
  RegisterSound(_rageSound);
  PlaySound(_idleSound);
}

void TestRoachBehaviour::OnDestroy() {
  // Has to name the same object and method as the Add in Awake to match that subscription.
  OnTargetAppear.Remove(this, &TestRoachBehaviour::ProcessTargetApear);
  RoachBehaviour::OnDestroy();
}

void TestRoachBehaviour::ProcessTargetApear() {
  RollRage(_rageChance, *_rageState);
  StopSound(_idleSound);
}

void TestRoachBehaviour::CustomAttack() {
  EntityBehaviour* target = Target();
  // A bite does nothing when the target is gone or the roach itself has died.
  if (!target || !_stats || _stats->IsDead()) return;
  // The last argument is the critical flag: a bite is an ordinary blow.
  target->TakeDamage(AttackInfo(_damage, this, false));
}

void TestRoachBehaviour::TriggerRage() {
  RoachBehaviour::TriggerRage();
  PlaySoundOnce(_rageSound);
}

void TestRoachBehaviour::OnObjectSpawn() {
  RoachBehaviour::OnObjectSpawn();
  // Without this a reused roach would carry on in the state its last life ended in.
  _stateMachine.Initialize(_idleState.get());
}

void TestRoachBehaviour::Describe(engine::TypeBuilder<TestRoachBehaviour>& type) {
  type.Base<RoachBehaviour>()
      .Field("_rageChance", &TestRoachBehaviour::_rageChance)
      .Field("_idleState", &TestRoachBehaviour::_idleState)
      .Field("_chasingState", &TestRoachBehaviour::_chasingState)
      .Field("_attackingState", &TestRoachBehaviour::_attackingState)
      .Field("_retreatingState", &TestRoachBehaviour::_retreatingState)
      .Field("_circlingState", &TestRoachBehaviour::_circlingState)
      .Field("_rageState", &TestRoachBehaviour::_rageState)
      .Field("_idleSound", &TestRoachBehaviour::_idleSound)
      .Field("_attackSound", &TestRoachBehaviour::_attackSound)
      .Field("_rageSound", &TestRoachBehaviour::_rageSound);
}
