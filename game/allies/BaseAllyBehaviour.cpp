/*
 * Gives allies their shared senses, targeting and state machine drive. Update, FixedUpdate and
 * LateUpdate run the machine's logic, physics and transition passes while CanAct holds. Targets
 * come from two sources: the ally's own timed scan, which GetEnemy filters and UpdateTarget
 * compares with the current target, and the player's target, taken over when the ally has none.
 * AddState and StartMachine wire up the states and groups, and until a start state is set the
 * machine is not run.
 */
#include "game/allies/BaseAllyBehaviour.h"

#include <algorithm>
#include <limits>

#include "engine/animation/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/actors/EnemyBehaviour.h"
#include "game/actors/EntityStats.h"
#include "game/ai/State.h"
#include "game/core/GameConstants.h"
#include "game/core/TransformExtensions.h"
#include "game/core/Vector3Extension.h"
#include "game/enemies/HeadCrabBehaviour.h"
#include "game/flow/LevelManager.h"
#include "game/player/PlayerBehaviour.h"
#include "game/weapons/ShootingBehaviour.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/WeaponObject.h"

using namespace engine;

namespace {

// Distance methods return this when the player, follow point or target is missing, so a "close
// enough" test fails without a separate null check.
constexpr float Infinity = std::numeric_limits<float>::infinity();

}  // namespace

BaseAllyBehaviour::BaseAllyBehaviour() = default;
BaseAllyBehaviour::~BaseAllyBehaviour() = default;

void BaseAllyBehaviour::Awake() {
  HumanBehaviour::Awake();
  // A missing weapon is only logged and the ally goes on living, which is why later uses of
  // _shooting and Weapon() check for null.
  if (!_shooting || !_shooting->Weapon()) {
    Log::Error("Ally '", gameObject().Name(), "': needs a ShootingBehaviour with a weapon; it will not attack");
  }
  // The sight rays in GetEnemy use this stored value, not _viewMask itself.
  _viewMaskValue = _viewMask.Value();
  TakePlayer();
}

void BaseAllyBehaviour::Start() {
  // The player's character may come after the ally in the scene.
  TakePlayer();
  // Not at Awake: the animator on a child wakes after this object and only then knows its
  // controller's parameters.
  if (const WeaponData* weapon = Weapon(); weapon && _animator) {
    _animator->SetFloat(WeaponTypeParam, static_cast<float>(weapon->Type()));
  }
}

void BaseAllyBehaviour::TakePlayer() {
  // Awake and Start both call this; returning when the player is known keeps the handler from
  // being added twice.
  if (_player) return;
  _player = PlayerBehaviour::Instance();
  if (PlayerBehaviour* player = _player.Get()) {
    player->OnTargetAppear.Add(this, &BaseAllyBehaviour::ProcessPlayerTargetAppear);
  }
}

void BaseAllyBehaviour::OnDestroy() {
  HumanBehaviour::OnDestroy();
  if (PlayerBehaviour* player = _player.Get()) {
    player->OnTargetAppear.Remove(this, &BaseAllyBehaviour::ProcessPlayerTargetAppear);
  }
}

void BaseAllyBehaviour::Update() {
  HumanBehaviour::Update();
  const float deltaTime = Time().DeltaTime();
  // Both watches run even while the ally may not act, so attack and scan waits go on elapsing
  // during that time.
  _attackWatch.Tick(deltaTime);
  _scanWatch.Tick(deltaTime);
  if (CanAct()) _stateMachine.LogicUpdate();
}

void BaseAllyBehaviour::FixedUpdate() {
  if (CanAct()) _stateMachine.PhysicsUpdate();
}

void BaseAllyBehaviour::LateUpdate() {
  if (CanAct()) _stateMachine.TransitionUpdate();
}

bool BaseAllyBehaviour::CanAct() const {
  // The current state is part of the test because the machine's passes dereference it unchecked.
  return LevelManager::ActorsMayAct() && _player && _stats && !_stats->IsDead() && _stateMachine.CurrentState();
}

const WeaponData* BaseAllyBehaviour::Weapon() const {
  const WeaponObject* weapon = _shooting ? _shooting->Weapon() : nullptr;
  return weapon ? &weapon->Data() : nullptr;
}

float BaseAllyBehaviour::AttackRate() const {
  const WeaponData* weapon = Weapon();
  return weapon ? weapon->FireRate() : 0.0f;
}

void BaseAllyBehaviour::ProcessPlayerTargetAppear() {
  const PlayerBehaviour* player = _player.Get();
  EntityBehaviour* playerTarget = player ? player->Target() : nullptr;
  // An ally that already has a target keeps it, whatever the player picks.
  if (TargetExist() || !playerTarget) return;
  // Chests are the player's business.
  const EntityStats* stats = playerTarget->Stats();
  if (stats && stats->Type() == EntityType::Destroyable) return;
  SetTarget(playerTarget);
}

void BaseAllyBehaviour::TakeDamage(const AttackInfo& info) {
  // Damage counts only from a head crab; any other attacker, or none, fails the cast and the hit
  // is dropped.
  if (!dynamic_cast<const HeadCrabBehaviour*>(info.Attacker())) return;
  const LevelManager* level = LevelManager::Instance();
  // Without a level the progress counts as 0, so head crabs then hurt the ally only if
  // _progressToUnimmortal is 0 or less.
  if ((level ? level->LevelProgress() : 0.0f) < _progressToUnimmortal) return;
  HumanBehaviour::TakeDamage(info);
}

float BaseAllyBehaviour::GetChasingRadius() const {
  // Not std::clamp: the upper bound goes below 0 far from the player, and the radius must stay 0.
  const float limit = _returnToPlayerRadius + _chasingStopRadius - DistanceToPlayer() - 1.0f;
  // With a return radius of 10, a stop radius of 2 and the player 6 m away, the limit is 10 + 2 -
  // 6 - 1 = 5, so a chasing radius of 8 shrinks to 5. At 12 m the limit is -1 and the result 0, as
  // it also is without a player.
  return std::max(0.0f, std::min(_chasingRadius, limit));
}

void BaseAllyBehaviour::ScanTargetWhenDue() {
  if (_scanWatch.Time() < ScanRate()) return;
  // The wait restarts whether or not the scan finds anybody.
  _scanWatch.Reset();
  UpdateTarget();
}

// Narrows the enemies in range step by step: visible ones, then the highest priority among them,
// then those nobody else is fighting, then the nearest. Sight must come before priority, or a
// hidden important enemy would push out the visible lesser ones. Returns null when no enemy is in
// range or in sight.
EnemyBehaviour* BaseAllyBehaviour::GetEnemy(float range) {
  const Vector3 position = transform().Position();
  GetEnemiesAround(position, range, GameConstants::EnemyMask(), _found);
  _candidates.clear();
  for (EntityBehaviour* actor : _found) {
    if (auto* enemy = dynamic_cast<EnemyBehaviour*>(actor)) _candidates.push_back(enemy);
  }
  if (_candidates.empty()) return nullptr;

  // The ray starts at the muzzle but runs along the line between the bodies, as long as it.
  if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>()) {
    const Vector3 eye = _shooting ? _shooting->ShootPoint().Position() : position;
    std::erase_if(_candidates, [&](const EnemyBehaviour* enemy) {
      const Vector3 offset = enemy->transform().Position() - position;
      const float distance = Magnitude(offset);
      RaycastHit hit;
      // Anything the ray hits on the view mask rules the enemy out. An enemy at the very same
      // position has no direction to cast along and counts as visible.
      return distance > 0.0f && physics->Raycast(eye, offset, hit, distance, _viewMaskValue);
    });
  }
  if (_candidates.empty()) return nullptr;

  // Starting from the lowest int lets negative priorities compete too.
  int highest = std::numeric_limits<int>::min();
  for (const EnemyBehaviour* enemy : _candidates) highest = std::max(highest, enemy->Priority());
  std::erase_if(_candidates, [highest](const EnemyBehaviour* enemy) { return enemy->Priority() != highest; });

  // With A, B and C left, the other ally on A and the player on B, C remains. With only A and B, A
  // is dropped and B stays although the player fights it, since the last candidate is never
  // removed.
  if (const BaseAllyBehaviour* other = AnotherAlly()) AvoidCrowding(other->Target());
  if (const PlayerBehaviour* player = _player.Get()) AvoidCrowding(player->Target());

  EnemyBehaviour* nearest = nullptr;
  float nearestDistance = Infinity;
  for (EnemyBehaviour* enemy : _candidates) {
    const float distance = Distance(position, enemy->transform().Position());
    // The strict comparison keeps the earlier candidate when two are equally far.
    if (distance < nearestDistance) {
      nearest = enemy;
      nearestDistance = distance;
    }
  }
  return nearest;
}

void BaseAllyBehaviour::AvoidCrowding(const EntityBehaviour* avoided) {
  if (!avoided) return;
  const auto found = std::find(_candidates.begin(), _candidates.end(), avoided);
  if (found != _candidates.end() && _candidates.size() > 1) _candidates.erase(found);
}

void BaseAllyBehaviour::UpdateTarget() {
  EnemyBehaviour* candidate = GetEnemy(GetChasingRadius());
  // An empty scan leaves the current target in place.
  if (!candidate) return;
  const EntityBehaviour* current = Target();
  // Either higher priority or a shorter distance is enough: a current target of priority 2 at 6 m,
  // now out of sight, gives way to a visible one of priority 1 at 4 m. Finding the same enemy
  // again changes nothing, as neither test holds.
  const bool better = !current || current->Priority() < candidate->Priority() ||
                      Distance(transform().Position(), current->transform().Position()) >
                          Distance(transform().Position(), candidate->transform().Position());
  if (!better) return;
  SetTarget(candidate);
  // The path goal changes together with the target, so the ally does not walk to one enemy while
  // aiming at another.
  SetPathfindingTarget(&candidate->transform());
}

void BaseAllyBehaviour::StartAttack() {
  if (_animator) _animator->SetTrigger(ShootTriggerParam);
  const WeaponData* weapon = Weapon();
  // The damage runs as a routine after the weapon's delay, or with a delay of 0 without a weapon;
  // a missing animator does not hold it back.
  StartRoutine(ApplyDamageDeleyed(weapon ? weapon->ApplyDamageDeley() : 0.0f));
}

float BaseAllyBehaviour::DistanceToPlayer() const {
  const PlayerBehaviour* player = _player.Get();
  return player ? Distance(transform().Position(), player->transform().Position()) : Infinity;
}

float BaseAllyBehaviour::DistanceToFollowPoint() const {
  const Transform* point = PlayerPosition();
  return point ? Distance(transform().Position(), point->Position()) : Infinity;
}

float BaseAllyBehaviour::DistanceToTarget() const {
  const EntityBehaviour* target = Target();
  return target ? Distance(transform().Position(), target->transform().Position()) : Infinity;
}

float BaseAllyBehaviour::FlatDistanceToTarget() const {
  const EntityBehaviour* target = Target();
  if (!target) return Infinity;
  // Leaves height out: a target 3 m away on the level and 4 m up gives 3 here, but 5 in
  // DistanceToTarget.
  return Magnitude(Vector3Extension::ExcludeY(target->transform().Position() - transform().Position()));
}

float BaseAllyBehaviour::TargetRadius() const {
  const EntityBehaviour* target = Target();
  const CharacterController* controller = target ? target->Controller() : nullptr;
  return controller ? controller->Radius() : 0.0f;
}

float BaseAllyBehaviour::ScaledTargetRadius() const {
  const EntityBehaviour* target = Target();
  // The controller's radius is multiplied by the x scale alone, which fits targets scaled evenly.
  return target ? TargetRadius() * target->transform().LocalScale().x : 0.0f;
}

float BaseAllyBehaviour::FacingValue() const {
  const EntityBehaviour* target = Target();
  if (!target) return 0.0f;
  const Vector3 toTarget = Normalize(Vector3Extension::ExcludeY(target->transform().Position() - transform().Position()));
  // For a level forward vector this is the cosine of the angle to the target: 1 straight ahead,
  // 0.5 at 60 degrees, 0 at the side and -1 behind. A missing target also gives 0.
  return Dot(transform().Forward(), toTarget);
}

void BaseAllyBehaviour::TurnToTarget(float rotationSpeed) {
  const EntityBehaviour* target = Target();
  if (!target) return;
  Vector3 direction = Normalize(target->transform().Position() - transform().Position());
  direction.y = 0.0f;
  TurnInDirection(direction, rotationSpeed);
}

void BaseAllyBehaviour::TurnInDirection(const Vector3& direction, float rotationSpeed) {
  // The speed is per second; multiplying by the frame time gives the share for this call, so
  // callers must not scale it themselves.
  TransformExtensions::LookInDirection(transform(), direction, rotationSpeed * Time().DeltaTime());
}

// Only the zero speed matters; forward just fills the direction argument.
void BaseAllyBehaviour::StopMoving() { MoveInDirection(Vectors::Forward, 0.0f); }

void BaseAllyBehaviour::AddState(AI::State& state, AI::StateGroup* group) {
  // The machine stores a plain pointer, so the state must outlive its use there. A second state
  // with the same name is logged and not added.
  state.Initialize(this, &_stateMachine, group);
  _stateMachine.AddState(&state);
}

void BaseAllyBehaviour::StartMachine(AI::State& idle, AI::State& combatStart) {
  // Both groups get their start states before the machine enters idle, because their Run relies on
  // them. States reached by name must also have been added through AddState.
  _nonCombatGroup->Initialize(&_stateMachine, this, &idle);
  _combatGroup->Initialize(&_stateMachine, this, &combatStart);
  _stateMachine.Initialize(&idle);
}

void BaseAllyBehaviour::ReportMissingState(const char* field) const {
  Log::Error("Ally '", gameObject().Name(), "': ", field, " is null; using a state with the default settings");
}

void BaseAllyBehaviour::Describe(TypeBuilder<BaseAllyBehaviour>& type) {
  type.Base<HumanBehaviour>()
      .Field("ReturnedToPlayer", &BaseAllyBehaviour::ReturnedToPlayer)
      .Field("_chasingRadius", &BaseAllyBehaviour::_chasingRadius)
      .Field("_chasingStopRadius", &BaseAllyBehaviour::_chasingStopRadius)
      .Field("_attackRadius", &BaseAllyBehaviour::_attackRadius)
      .Field("_returnToPlayerRadius", &BaseAllyBehaviour::_returnToPlayerRadius)
      .Field("_progressToUnimmortal", &BaseAllyBehaviour::_progressToUnimmortal)
      .Field("_viewMask", &BaseAllyBehaviour::_viewMask);
}
