/*
 * Sets up an ally that fights at range and fires its volleys. Awake fills in missing states, sorts
 * them into a non-combat group and the ranger's own combat group, and starts the machine. An
 * attack waits out its delay, takes one aim at the current target, then scatters each bullet
 * separately with GetSpreadDirection. Each bullet is resolved on its own, so one volley can hurt
 * several actors or the same one repeatedly.
 */
#include "game/allies/RangerAllyBehaviour.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/actors/EntityStats.h"
#include "game/actors/IHandleSlowDown.h"
#include "game/ai/AllyIdleState.h"
#include "game/ai/AllyMoveCheckPointState.h"
#include "game/ai/AllyRetreatPlayerState.h"
#include "game/ai/RangerAttackState.h"
#include "game/ai/RangerChasingState.h"
#include "game/ai/RangerCombatGroup.h"
#include "game/ai/RangerCombatStandingState.h"
#include "game/ai/RangerMoveToPlayerState.h"
#include "game/allies/MeleeAllyBehaviour.h"
#include "game/player/PlayerBehaviour.h"
#include "game/weapons/ShootingBehaviour.h"
#include "game/weapons/WeaponData.h"

using namespace engine;

namespace {

constexpr float ShotSlowDownTime = 1.5f;  // s

}  // namespace

RangerAllyBehaviour::RangerAllyBehaviour()
    : _idleState(std::make_unique<AI::AllyIdleState>()),
      _retreatPlayerState(std::make_unique<AI::AllyRetreatPlayerState>()),
      _moveToCheckpointState(std::make_unique<AI::AllyMoveCheckPointState>()),
      _moveToPlayerState(std::make_unique<AI::RangerMoveToPlayerState>()),
      _standingState(std::make_unique<AI::RangerCombatStandingState>()),
      _chasingState(std::make_unique<AI::RangerChasingState>()),
      _attackState(std::make_unique<AI::RangerAttackState>()) {}

RangerAllyBehaviour::~RangerAllyBehaviour() = default;

Transform* RangerAllyBehaviour::PlayerPosition() const {
  const PlayerBehaviour* player = Player();
  return player ? player->RangerPoint() : nullptr;
}

// Needs a non-null _attackState: the constructor makes one, and Awake replaces one that content
// set to null.
std::string_view RangerAllyBehaviour::AttackState() const { return _attackState->Name(); }

void RangerAllyBehaviour::Awake() {
  BaseAllyBehaviour::Awake();
  _melee = world().FindObjectOfType<MeleeAllyBehaviour>();
  RequireState(_idleState, "_idleState");
  RequireState(_retreatPlayerState, "_retreatPlayerState");
  RequireState(_moveToCheckpointState, "_moveToCheckpointState");
  RequireState(_moveToPlayerState, "_moveToPlayerState");
  RequireState(_standingState, "_standingState");
  RequireState(_chasingState, "_chasingState");
  RequireState(_attackState, "_attackState");
  _nonCombatGroup = std::make_unique<AI::AllyNonCombatGroup>();
  // Held through the base class's AllyCombatGroup pointer, so base code works with it unchanged.
  _combatGroup = std::make_unique<AI::RangerCombatGroup>();
  AddState(*_idleState, _nonCombatGroup.get());
  AddState(*_retreatPlayerState, _nonCombatGroup.get());
  AddState(*_moveToCheckpointState, _nonCombatGroup.get());
  AddState(*_moveToPlayerState, _nonCombatGroup.get());
  AddState(*_standingState, _combatGroup.get());
  AddState(*_chasingState, _combatGroup.get());
  AddState(*_attackState, _combatGroup.get());
  // Combat opens in the standing state here, where the melee ally opens by chasing.
  StartMachine(*_idleState, *_standingState);
}

// With both spreads at 0, their default, the direction comes back unchanged. With a sideways turn
// of 0.1 and no vertical one, (0, 0, 1) becomes about (0.100, 0, 0.985), whose length is 0.99, so
// the result is not exactly a unit vector.
Vector3 RangerAllyBehaviour::GetSpreadDirection(const Vector3& startDirection) const {
  const float vertical = _spreadVertical * Random::Range(0.0f, 1.0f);
  // Only the sign is taken from this draw; the size of the turn comes from a separate one below.
  const float side = Random::Range(-1.0f, 1.0f) < 0.0f ? -1.0f : 1.0f;
  const float horizontal = _spreadHorizontal * side * Random::Range(0.0f, 1.0f);
  const float x1 = std::cos(vertical) * startDirection.x + std::sin(vertical) * startDirection.y;
  const float y = std::cos(vertical) * startDirection.y - std::sin(vertical) * x1;
  const float x = std::cos(horizontal) * x1 + std::sin(horizontal) * startDirection.z;
  const float z = std::cos(horizontal) * startDirection.z - std::sin(horizontal) * x;
  return {x, y, z};
}

Routine RangerAllyBehaviour::ApplyDamageDeleyed(float deley) {
  co_await WaitForSeconds(deley);
  // Read after the wait, so the volley goes to whichever target the ally has at that moment, and
  // nothing is fired if it has none.
  const EntityBehaviour* target = Target();
  if (!target || !_shooting || !Weapon()) co_return;
  // One aim serves the whole volley; only the spread differs between bullets.
  const Vector3 aim = Normalize(target->transform().Position() - _shooting->ShootPoint().Position());
  const float damage = Weapon()->Damage();
  for (int bullet = 0; bullet < _bulletCount; ++bullet) {
    // The spread is applied twice, the second draw on top of the first, so a bullet can stray by
    // about twice the configured angles: 0.1 rad allows roughly 0.2. Sideways draws of opposite
    // sign partly cancel.
    const std::vector<EntityBehaviour*>* reached =
        _shooting->Shoot(GetSpreadDirection(GetSpreadDirection(aim)), false);
    // A bullet that reached nothing ends only its own turn; the rest of the volley still flies.
    if (!reached || reached->empty()) continue;
    // Only the first entry is considered, so a bullet hurts one actor at most.
    EntityBehaviour* hit = reached->front();
    // Shots that meet the player or the other ally pass harmlessly.
    if (hit->Stats() && _stats && hit->Stats()->Type() == _stats->Type()) continue;
    // Each bullet carries the weapon's full damage: five hits at 10 deal 50, not 10 shared out.
    hit->TakeDamage(AttackInfo(damage, this, false));
    // Actors that cannot be slowed still take the damage.
    if (auto* slowable = dynamic_cast<IHandleSlowDown*>(hit)) slowable->TakeSlowDown(ShotSlowDownTime, _slowDownStrengh);
  }
}

void RangerAllyBehaviour::Describe(TypeBuilder<RangerAllyBehaviour>& type) {
  type.Base<BaseAllyBehaviour>()
      .Field("_slowDownStrengh", &RangerAllyBehaviour::_slowDownStrengh)
      .Field("_bulletCount", &RangerAllyBehaviour::_bulletCount)
      .Field("_spreadHorizontal", &RangerAllyBehaviour::_spreadHorizontal)
      .Field("_spreadVertical", &RangerAllyBehaviour::_spreadVertical)
      .Field("_idleState", &RangerAllyBehaviour::_idleState)
      .Field("_retreatPlayerState", &RangerAllyBehaviour::_retreatPlayerState)
      .Field("_moveToCheckpointState", &RangerAllyBehaviour::_moveToCheckpointState)
      .Field("_moveToPlayerState", &RangerAllyBehaviour::_moveToPlayerState)
      .Field("_standingState", &RangerAllyBehaviour::_standingState)
      .Field("_chasingState", &RangerAllyBehaviour::_chasingState)
      .Field("_attackState", &RangerAllyBehaviour::_attackState);
}
