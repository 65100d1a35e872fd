#pragma once

#include <memory>

#include "engine/core/Routine.h"
#include "game/actors/EnemyBehaviour.h"
#include "game/ai/RoachCombatGroup.h"
#include "game/ai/RoachNonCombatGroup.h"
#include "game/ai/RoachRetreatingGroup.h"
#include "game/ai/StateMachine.h"
#include "game/core/IPooledObject.h"
#include "game/core/StopWatch.h"

namespace AI {
class State;
}

struct AudioData;

// The base of the three roach kinds: the settings their states read, the state machine with its
// three groups, the attack and scan stopwatches, and the reset when a pool hands the roach out
// again. The machine runs only while the level runs and the roach lives.
class RoachBehaviour : public EnemyBehaviour, public IPooledObject {
 public:
  static void Describe(engine::TypeBuilder<RoachBehaviour>& type);

  static const int RageTriggerParam;

  AI::RoachNonCombatGroup* NonCombatGroup() const { return _nonCombatGroup.get(); }
  AI::RoachCombatGroup* CombatGroup() const { return _combatGroup.get(); }
  AI::RoachRetreatingGroup* RetreatingGroup() const { return _retreatingGroup.get(); }
  const AI::StateMachine& StateMachine() const { return _stateMachine; }

  float AttackRadius() const { return _attackRadius; }
  float AttackRate() const { return _attackRate; }
  float Damage() const { return _damage; }
  float ChasingRadius() const { return _chasingRadius; }
  float SafeRadius() const { return _safeRadius; }
  StopWatch& AttackWatch() { return _attackWatch; }
  StopWatch& ScanWatch() { return _scanWatch; }

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  // Targets the nearest attackable human within ChasingRadius and paths to it.
  virtual void UpdateTarget();
  // The "Attack" trigger and OnAttackStarted now, CustomAttack `deley` seconds later.
  virtual void StartAttack(float deley);
  // Taken out of its pool: a new life at full health, after the player's character, with fresh
  // stopwatches and tasks and its authored avoidance. The kinds then restart the machine at idle.
  void OnObjectSpawn() override;
  virtual void TriggerRage();

  // Straight-line distance to the living target; infinite without one.
  float DistanceToTarget() const;
  // Every actor of the player's side within `radius` of `centre` takes Damage from this roach.
  void HurtAround(const engine::Vector3& centre, float radius);

 protected:
  virtual void CustomAttack() = 0;
  void ProcessDeath() override;
  // Whether the machine runs this frame.
  bool CanAct() const;

  // The creation steps the kinds share: the three groups (with the kind's retreating group), the
  // six common states initialised with their groups and registered, the groups' start states
  // (idle, chasing, retreating), and the machine started at idle. Kinds with more states add them
  // with AddState afterwards.
  void BuildMachine(std::unique_ptr<AI::RoachRetreatingGroup> retreatingGroup, AI::State& idle, AI::State& chasing,
                    AI::State& attack, AI::State& retreating, AI::State& circling, AI::State& rage);
  void AddState(AI::State& state, AI::StateGroup* group);
  // The shared rage roll of ProcessTargetApear: `chance` percent.
  void RollRage(float chance, AI::State& rage);
  // A state the template set to null is a content error: it is reported and the defaults are used.
  template <class S>
  void RequireState(std::unique_ptr<S>& state, const char* field) {
    if (state) return;
    ReportMissingState(field);
    state = std::make_unique<S>();
  }

  std::unique_ptr<AI::RoachNonCombatGroup> _nonCombatGroup;
  std::unique_ptr<AI::RoachCombatGroup> _combatGroup;
  std::unique_ptr<AI::RoachRetreatingGroup> _retreatingGroup;
  AI::StateMachine _stateMachine;
  float _attackRadius = 1.5f;   // m
  float _attackRate = 1.5f;     // s
  float _damage = 10.0f;        // health points
  float _chasingRadius = 20.0f;  // m
  float _safeRadius = 5.0f;     // m
  StopWatch _attackWatch{0.0f, true};
  StopWatch _scanWatch{0.0f, true};

 private:
  engine::Routine ApplyDamageDeleyed(float deley);

  // EnableAvoiding as the template set it; the states switch the live flag.
  bool _authoredAvoiding = false;
  void ReportMissingState(const char* field) const;
};
