#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/actors/HumanBehaviour.h"
#include "game/ai/AllyCombatGroup.h"
#include "game/ai/AllyNonCombatGroup.h"
#include "game/ai/StateMachine.h"
#include "game/core/AuthoredLayerMask.h"
#include "game/core/StopWatch.h"

namespace AI {
class State;
}

class PlayerBehaviour;
class ShootingBehaviour;
class WeaponData;

// The common base of the player's two allied fighters. It keeps the ally beside the player (the
// follow point and the return radius), picks the enemy to fight so that the allies and the player
// do not all crowd one enemy, takes the player's new target when it has none, runs its state
// machine while the level runs and it lives, and starts the weapon's delayed strike.
//
// Allies are immune to every attack but a head crab's (HeadCrabBehaviour),
// and to that one only once the level's progress has reached _progressToUnimmortal.
class BaseAllyBehaviour : public HumanBehaviour {
 public:
  static void Describe(engine::TypeBuilder<BaseAllyBehaviour>& type);

  BaseAllyBehaviour();
  ~BaseAllyBehaviour() override;

  // Set and cleared by the return to the follow point: the ally has come close enough to fight.
  bool ReturnedToPlayer = true;

  // The ally's own spot beside the player; null while the player is missing.
  virtual engine::Transform* PlayerPosition() const = 0;
  // The other ally kind of the scene, or null.
  virtual BaseAllyBehaviour* AnotherAlly() const = 0;
  // The "Shoot" trigger now, the weapon's strike ApplyDamageDeley seconds later.
  virtual void StartAttack();

  PlayerBehaviour* Player() const { return _player.Get(); }
  AI::AllyNonCombatGroup* NonCombatGroup() const { return _nonCombatGroup.get(); }
  AI::AllyCombatGroup* CombatGroup() const { return _combatGroup.get(); }
  const AI::StateMachine& StateMachine() const { return _stateMachine; }
  StopWatch& AttackWatch() { return _attackWatch; }
  StopWatch& ScanWatch() { return _scanWatch; }
  float ChasingRadius() const { return _chasingRadius; }
  float ChasingStopRadius() const { return _chasingStopRadius; }
  float AttackRadius() const { return _attackRadius; }
  // Seconds between attacks: the weapon's fire rate (0 without a weapon).
  float AttackRate() const;
  bool RequireReturning() const { return DistanceToPlayer() > _returnToPlayerRadius; }

  // The enemy in `range` this ally should fight: visible, of the highest priority, preferably not
  // the one the other ally or the player fights, and the nearest of those. Null for none.
  EnemyBehaviour* GetEnemy(float range);
  // Switches to a better enemy (higher priority, or nearer) when there is one; keeps the current
  // target when the search finds none.
  void UpdateTarget();
  // The search radius shrinks as the ally strays from the player, so it stops picking fights that
  // would take it beyond its return radius: 0 from _returnToPlayerRadius + _chasingStopRadius - 1
  // metres on.
  float GetChasingRadius() const;
  // The target scan both groups run first: UpdateTarget every ScanRate seconds.
  void ScanTargetWhenDue();

  void TakeDamage(const AttackInfo& info) override;

  // Geometry the states share. Distances to the player are to the player's own position, not the
  // follow point; target radii are the radius of the target's character controller.
  float DistanceToPlayer() const;
  float DistanceToFollowPoint() const;
  float DistanceToTarget() const;
  float FlatDistanceToTarget() const;
  float TargetRadius() const;
  // The radius times the target's local X scale.
  float ScaledTargetRadius() const;
  // The forward direction dotted with the unit horizontal direction to the target.
  float FacingValue() const;
  bool AttackReady() const { return _attackWatch.Time() >= AttackRate(); }
  // Turns toward the target (the unit direction to it, its Y dropped) at `rotationSpeed` deg/s.
  void TurnToTarget(float rotationSpeed);
  void TurnInDirection(const engine::Vector3& direction, float rotationSpeed);
  // Stops in place, facing as it is.
  void StopMoving();

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;

 protected:
  virtual engine::Routine ApplyDamageDeleyed(float deley) = 0;
  // Whether the machine runs this frame.
  bool CanAct() const;
  // Null without a weapon.
  const WeaponData* Weapon() const;
  // The concrete ally's creation steps: each state initialised with its group and registered in
  // the order given, the groups' start states set, and the machine started in idle.
  void AddState(AI::State& state, AI::StateGroup* group);
  void StartMachine(AI::State& idle, AI::State& combatStart);
  // A state the template set to null is a content error: it is reported and the defaults are used.
  template <class S>
  void RequireState(std::unique_ptr<S>& state, const char* field) {
    if (state) return;
    ReportMissingState(field);
    state = std::make_unique<S>();
  }

  std::unique_ptr<AI::AllyNonCombatGroup> _nonCombatGroup;
  std::unique_ptr<AI::AllyCombatGroup> _combatGroup;
  AI::StateMachine _stateMachine;
  float _chasingRadius = 10.0f;        // m
  float _chasingStopRadius = 10.0f;    // m
  float _attackRadius = 1.75f;         // m beyond the target's radius
  float _returnToPlayerRadius = 12.0f;  // m
  float _progressToUnimmortal = 0.0f;  // level progress, 0 to 1
  AuthoredLayerMask _viewMask;
  StopWatch _attackWatch{0.0f, true};
  StopWatch _scanWatch{0.0f, true};
  // Search buffers, reused so scans allocate nothing once they have grown.
  std::vector<EntityBehaviour*> _found;
  std::vector<EnemyBehaviour*> _candidates;

 private:
  void TakePlayer();
  void ProcessPlayerTargetAppear();
  void ReportMissingState(const char* field) const;
  // Drops `avoided` from the candidates unless it is the only one left.
  void AvoidCrowding(const EntityBehaviour* avoided);

  engine::Ref<PlayerBehaviour> _player;
  std::uint32_t _viewMaskValue = 0;
};
