/*
 * Sets up an ally that fights at close quarters and carries out its strike. The constructor makes
 * default states, content can replace them through the fields in Describe, and Awake wires them
 * into a non-combat and a combat group before the machine starts. The strike is a routine: it
 * announces the shot to the weapon, waits out the delay, restarts the attack interval, then
 * damages, pushes and slows the enemies round the damage point.
 */
#include "game/allies/MeleeAllyBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/actors/EnemyBehaviour.h"
#include "game/ai/AllyAttackState.h"
#include "game/ai/AllyChasingState.h"
#include "game/ai/AllyIdleState.h"
#include "game/ai/AllyMoveCheckPointState.h"
#include "game/ai/AllyMoveToPlayerState.h"
#include "game/ai/AllyRetreatPlayerState.h"
#include "game/allies/RangerAllyBehaviour.h"
#include "game/core/GameConstants.h"
#include "game/core/Vector3Extension.h"
#include "game/player/PlayerBehaviour.h"
#include "game/weapons/ShootingBehaviour.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/WeaponObject.h"

using namespace engine;

namespace {

// Fixed in code, unlike the slow-down's strength, which content sets.
constexpr float StrikeSlowDownTime = 1.0f;  // s

}  // namespace

const int MeleeAllyBehaviour::IsMeleeAttackParam = Animator::StringToHash("IsMelee");

MeleeAllyBehaviour::MeleeAllyBehaviour()
    : _idleState(std::make_unique<AI::AllyIdleState>()),
      _retreatPlayerState(std::make_unique<AI::AllyRetreatPlayerState>()),
      _moveToCheckpointState(std::make_unique<AI::AllyMoveCheckPointState>()),
      _moveToPlayerState(std::make_unique<AI::AllyMoveToPlayerState>()),
      _chasingState(std::make_unique<AI::AllyChasingState>()),
      _attackState(std::make_unique<AI::AllyAttackState>()) {}

// Defined here because the header only forward-declares the states, and unique_ptr needs their
// full types to delete them.
MeleeAllyBehaviour::~MeleeAllyBehaviour() = default;

Transform* MeleeAllyBehaviour::PlayerPosition() const {
  const PlayerBehaviour* player = Player();
  return player ? player->MeleePoint() : nullptr;
}

void MeleeAllyBehaviour::Awake() {
  BaseAllyBehaviour::Awake();
  _ranger = world().FindObjectOfType<RangerAllyBehaviour>();
  // These checks come before AddState, which takes each state by reference: a state that content
  // set to null would otherwise be dereferenced.
  RequireState(_idleState, "_idleState");
  RequireState(_retreatPlayerState, "_retreatPlayerState");
  RequireState(_moveToCheckpointState, "_moveToCheckpointState");
  RequireState(_moveToPlayerState, "_moveToPlayerState");
  RequireState(_chasingState, "_chasingState");
  RequireState(_attackState, "_attackState");
  // The groups must exist before the states are added, since each state is handed a raw pointer to
  // its group.
  _nonCombatGroup = std::make_unique<AI::AllyNonCombatGroup>();
  _combatGroup = std::make_unique<AI::AllyCombatGroup>();
  AddState(*_idleState, _nonCombatGroup.get());
  AddState(*_retreatPlayerState, _nonCombatGroup.get());
  AddState(*_moveToCheckpointState, _nonCombatGroup.get());
  AddState(*_moveToPlayerState, _nonCombatGroup.get());
  AddState(*_chasingState, _combatGroup.get());
  AddState(*_attackState, _combatGroup.get());
  StartMachine(*_idleState, *_chasingState);
}

void MeleeAllyBehaviour::Start() {
  BaseAllyBehaviour::Start();
  if (_animator) _animator->SetBool(IsMeleeAttackParam, true);
}

Routine MeleeAllyBehaviour::ApplyDamageDeleyed(float deley) {
  WeaponObject* weapon = _shooting ? _shooting->Weapon() : nullptr;
  // The target matters only for this announcement and its end point; the blow itself is aimed at
  // an area.
  if (EntityBehaviour* target = Target(); target && weapon) {
    const Vector3 start = _shooting->ShootPoint().Position();
    const Vector3 end = target->transform().Position();
    weapon->TriggerPreShoot(ShootResult(start, end - start, end, target));
  }
  co_await WaitForSeconds(deley);
  // The interval runs from the blow, not from the trigger: with a delay of 0.5 s and a rate of 2
  // s, AttackReady turns true 2.5 s after the routine began. The reset precedes the target check,
  // so a strike whose target vanished still costs the interval.
  _attackWatch.Reset();
  if (!TargetExist() || !weapon) co_return;

  const Vector3 centre = _damagePoint ? _damagePoint->Position() : transform().Position();
  GetEnemiesAround(centre, _applyDamageRadius, GameConstants::EnemyMask(), _struck);
  const float damage = weapon->Data().Damage();
  for (EntityBehaviour* actor : _struck) {
    auto* enemy = dynamic_cast<EnemyBehaviour*>(actor);
    if (!enemy) continue;
    // Height is dropped so that the push stays horizontal, away from the ally rather than from the
    // damage point.
    const Vector3 direction =
        Normalize(Vector3Extension::ExcludeY(enemy->transform().Position() - transform().Position()));
    enemy->TakeDamage(AttackInfo(damage, this, false));
    enemy->TakeRecoil(direction * _recoildStrength);
    enemy->TakeSlowDown(StrikeSlowDownTime, _slowDownStrengh);
    // Runs once per enemy struck, so a blow that meets three enemies calls it three times and a
    // miss not at all.
    weapon->Shoot();
  }
}

void MeleeAllyBehaviour::Describe(TypeBuilder<MeleeAllyBehaviour>& type) {
  type.Base<BaseAllyBehaviour>()
      .Field("_applyDamageRadius", &MeleeAllyBehaviour::_applyDamageRadius)
      .Field("_damagePoint", &MeleeAllyBehaviour::_damagePoint)
      .Field("_recoildStrength", &MeleeAllyBehaviour::_recoildStrength)
      .Field("_slowDownStrengh", &MeleeAllyBehaviour::_slowDownStrengh)
      .Field("_idleState", &MeleeAllyBehaviour::_idleState)
      .Field("_retreatPlayerState", &MeleeAllyBehaviour::_retreatPlayerState)
      .Field("_moveToCheckpointState", &MeleeAllyBehaviour::_moveToCheckpointState)
      .Field("_moveToPlayerState", &MeleeAllyBehaviour::_moveToPlayerState)
      .Field("_chasingState", &MeleeAllyBehaviour::_chasingState)
      .Field("_attackState", &MeleeAllyBehaviour::_attackState);
}
