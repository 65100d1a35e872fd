/*
 * Turns a target search into timed attacks for the player's character. Update gets a candidate
 * from SearchTarget, stores it on the player, and hands the stored target to Attack, which turns
 * the character and starts the TryShoot routine once reach, angle and weapon allow. TryShoot waits
 * through the weapon's delays and ends in ApplyDamage, which reads the target and weapon afresh
 * because both may have changed meanwhile. The flag _attackFinished ties these together: while it
 * is false, no search runs and no second attack starts. Bonus weapons run in a routine of their
 * own and can change the weapon in the middle of an attack.
 */
#include "game/player/PlayerAimBehaviour.h"

#include <algorithm>
#include <array>

#include "engine/animation/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/actors/EntityStats.h"
#include "game/allies/BaseAllyBehaviour.h"
#include "game/core/GameConstants.h"
#include "game/core/ScopeExit.h"
#include "game/core/TransformExtensions.h"
#include "game/player/PlayerBehaviour.h"
#include "game/weapons/ActorBounds.h"
#include "game/weapons/ShootingBehaviour.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/WeaponObject.h"

using namespace engine;

const int PlayerAimBehaviour::AttackNumberParam = Animator::StringToHash("AttackNumber");
const int PlayerAimBehaviour::IsMeleeParam = Animator::StringToHash("IsMelee");

namespace {

// Lets reach be measured to the target's surface instead of its centre; an actor without a
// controller counts as a point.
float ControllerRadius(const EntityBehaviour& actor) {
  const CharacterController* controller = actor.Controller();
  return controller ? controller->Radius() : 0.0f;
}

// Ignores height, so a target on a ledge or slope is not dropped for the vertical gap alone.
float FlatDistance(const Vector3& a, const Vector3& b) { return Distance(Vector3{a.x, 0.0f, a.z}, Vector3{b.x, 0.0f, b.z}); }

}  // namespace

void PlayerAimBehaviour::Awake() {
  _player = GetComponent<PlayerBehaviour>();
  _shooting = GetComponent<ShootingBehaviour>();
  _animator = GetComponentInChildren<Animator>(true);
  _entityMaskValue = _entityMask.Value();
  // Called by hand because the subscription below reports only later changes; the animator must
  // already be looked up, or the call does nothing.
  ProcessWeaponChange();
  _scanTimer = MyTimer(_scanTime, 0.0f, true);
  if (_shooting) _shooting->OnWeaponChanged.Add(this, &PlayerAimBehaviour::ProcessWeaponChange);
}

void PlayerAimBehaviour::Start() {
  std::vector<BaseAllyBehaviour*> allies;
  world().FindObjectsOfType(allies);
  for (const BaseAllyBehaviour* ally : allies) {
    // An ally without stats has no death event to listen to, so it is left out of the count.
    if (EntityStats* stats = ally->Stats()) AddAlly(*stats);
  }
}

// The events hold a pointer to this object, so each subscription is taken back here. Allies
// destroyed earlier resolve to null and are skipped.
void PlayerAimBehaviour::OnDestroy() {
  if (_shooting) _shooting->OnWeaponChanged.Remove(this, &PlayerAimBehaviour::ProcessWeaponChange);
  for (const Ref<EntityStats>& ally : _ally) {
    if (EntityStats* stats = ally.Get()) stats->OnDiedCB.Remove(this, &PlayerAimBehaviour::ProcesAllyDeath);
  }
}

void PlayerAimBehaviour::AddAlly(EntityStats& ally) {
  // A second subscription for the same ally would count its death twice.
  if (std::find(_ally.begin(), _ally.end(), Ref<EntityStats>(&ally)) != _ally.end()) return;
  _ally.emplace_back(&ally);
  ally.OnDiedCB.Add(this, &PlayerAimBehaviour::ProcesAllyDeath);
}

void PlayerAimBehaviour::ProcesAllyDeath(EntityStats& stats) {
  ++_allyDeadCount;
  // Unsubscribing keeps a later death of the same ally from being counted again. Its entry stays
  // in _ally, so AddAlly will not subscribe it anew either.
  stats.OnDiedCB.Remove(this, &PlayerAimBehaviour::ProcesAllyDeath);
}

void PlayerAimBehaviour::ProcessWeaponChange() {
  const WeaponObject* weapon = Weapon();
  // With no animator or no weapon in hand, the parameters simply keep their last values.
  if (!_animator || !weapon) return;
  const WeaponType type = weapon->Data().Type();
  _animator->SetFloat(HumanBehaviour::WeaponTypeParam, static_cast<float>(type));
  _animator->SetBool(IsMeleeParam, type == WeaponType::Bat);
}

WeaponObject* PlayerAimBehaviour::Weapon() const { return _shooting ? _shooting->Weapon() : nullptr; }

// Needs the player, the shooter and a physics system, none of which it checks. The lists _around
// and _byDistance are scratch space that the next call overwrites, so only the returned pointer
// may be kept.
EntityBehaviour* PlayerAimBehaviour::GetTarget(std::uint32_t mask, float radius) {
  const Vector3 position = _player->transform().Position();
  _player->GetEnemiesAround(position, radius, mask, _around);
  if (_around.empty()) return nullptr;
  // Nearest first, and among equals the one found first: the first candidate in sight is then the
  // nearest in sight, and the rays to the others need not be cast.
  _byDistance.clear();
  for (std::size_t i = 0; i < _around.size(); ++i) {
    _byDistance.emplace_back(Distance(position, _around[i]->transform().Position()), i);
  }
  // Pairs compare by distance and then by index, which is what settles ties in favour of the actor
  // found first.
  std::sort(_byDistance.begin(), _byDistance.end());
  PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
  const Vector3 eye{position.x, _shooting->ShootPoint().Position().y + EyeAboveMuzzle, position.z};
  RaycastHit hit;
  for (const auto& [distance, index] : _byDistance) {
    EntityBehaviour* candidate = _around[index];
    // A hit on anything other than the candidate's own object means the view is blocked. Only
    // layers in _entityMask can block or be seen, so a candidate on a layer outside it is never
    // chosen.
    if (physics->Raycast(eye, candidate->transform().Position() - eye, hit, SightRange, _entityMaskValue) &&
        &hit.transform->gameObject() == &candidate->gameObject()) {
      return candidate;
    }
  }
  return nullptr;
}

void PlayerAimBehaviour::GetPrioritedEnemy(std::span<EntityBehaviour* const> enemies,
                                           std::vector<EntityBehaviour*>& result) {
  // The result is emptied before the input is read, so `enemies` must not be a view of `result`.
  // Priorities 1, 3, 2, 3 give the second and fourth actors: the 3 replaces the 1, the 2 is passed
  // over, and the last 3 joins.
  result.clear();
  result.push_back(enemies.front());
  for (EntityBehaviour* enemy : enemies.subspan(1)) {
    if (enemy->Priority() > result.front()->Priority()) {
      result.clear();
      result.push_back(enemy);
    } else if (enemy->Priority() == result.front()->Priority()) {
      result.push_back(enemy);
    }
  }
}

float PlayerAimBehaviour::GetCritChance(const EntityBehaviour& enemy) const {
  const EntityStats* stats = enemy.Stats();
  // The top of the roll range stands for "no critical": the caller tests roll < CritChance, so a
  // chance of up to 100 fails.
  if (!stats) return CritRollRange;
  const float health = stats->CurrentHealth();
  if (Mathf::InverseLerp(0.0f, stats->MaxHealth(), health) > _healthToCrit) return CritRollRange;
  const float roll = Random::Range(0.0f, CritRollRange);
  // The roll shrinks as health falls, but to no less than half. With 100 maximum health, a
  // threshold of 0.3 and 24 health left, the scale is (24 - 0.1) / (30 - 0.1), about 0.8, so a
  // roll of 50 becomes 40. One dead ally then halves it to 20.
  const float woundScale =
      std::max(Mathf::InverseLerp(CritHealthFloor, stats->MaxHealth() * _healthToCrit, health), MinCritScale);
  return roll * woundScale / static_cast<float>(_allyDeadCount + 1);
}

EntityBehaviour* PlayerAimBehaviour::SearchTarget(const WeaponData& weapon) {
  // Null here means "no search", not "nobody near": it is also the answer for every frame of a
  // running attack.
  if (!_scanTimer.Finished() || !_attackFinished) return nullptr;
  std::array<EntityBehaviour*, 2> found{};
  std::size_t count = 0;
  if (EntityBehaviour* enemy = GetTarget(GameConstants::EnemyMask(), weapon.VisionRadius())) found[count++] = enemy;
  if (EntityBehaviour* chest = GetTarget(GameConstants::DestroyableMask(), DestroyableSearchRadius)) {
    found[count++] = chest;
  }
  if (count == 0) return nullptr;
  // Priority decides before distance: a farther enemy beats a nearer breakable object if its
  // priority is higher, and distance counts only between equals.
  GetPrioritedEnemy(std::span(found.data(), count), _prioritised);
  return _player->GetNearestEnemy(_prioritised);
}

void PlayerAimBehaviour::Update() {
  const WeaponObject* weapon = Weapon();
  // The scan timer stands still too while the player cannot act, since it is ticked below this
  // check.
  if (!_player || !weapon || !_player->CanBehave()) return;
  const WeaponData& data = weapon->Data();
  const float deltaTime = Time().DeltaTime();
  _scanTimer.Tick(deltaTime);

  EntityBehaviour* candidate = SearchTarget(data);
  // Also when no search ran while a target is kept: the frames of an attack thus set it again,
  // and the next attack starts with the aiming pause too.
  if (_player->Target() != candidate) _requireDeley = true;
  _player->SetTarget(candidate);

  // Read back from the player because the candidate is null during an attack, when the target
  // being attacked still matters.
  EntityBehaviour* target = _player->Target();
  Transform& player = _player->transform();
  if (target && FlatDistance(player.Position(), target->transform().Position()) > data.VisionRadius()) {
    _player->ResetTarget();
    target = nullptr;
  }
  if (!target) {
    // Without a target the character faces where it walks; standing still, it keeps its last
    // facing.
    if (_player->CurrentSpeed() != 0.0f) {
      TransformExtensions::LookInDirection(player, _player->MoveDirection(), _rotationSpeed * deltaTime);
    }
    _player->ResetAimDirection();
    return;
  }
  Attack(*target, data);
}

void PlayerAimBehaviour::Attack(EntityBehaviour& target, const WeaponData& weapon) {
  Transform& player = _player->transform();
  const Vector3 targetPosition = target.transform().Position();
  const float distance = Distance(player.Position(), targetPosition);
  // Runs during an attack as well, so the character goes on following a moving target between the
  // trigger and the damage.
  TransformExtensions::LookToTarget(player, targetPosition, _rotationSpeed * Time().DeltaTime());
  // Reach is compared with the distance to the surface: with an attack radius of 2 and a target
  // radius of 0.5, an attack can start at a centre distance of 2.4 but not at 2.5.
  if (weapon.AttackRadius() > distance - ControllerRadius(target) && _attackFinished && _shooting->CanShoot() &&
      ShootingBehaviour::CheckShootAngle(targetPosition - player.Position(), player.Forward(), ShootAngle)) {
    // Cleared before the routine starts: if the routine ended at once, clearing it afterwards
    // would leave the flag false and block further attacks.
    _attackFinished = false;
    StartRoutine(TryShoot());
  }
  _player->UpdateAimDirection(_shooting->ShootPoint().Position());
}

Routine PlayerAimBehaviour::TryShoot() {
  // Ready for the next attack however this one ends, even when switching the player off cuts it
  // short.
  const ScopeExit finish([this] { _attackFinished = true; });

  // Held as a Ref because the target may be destroyed during the waits; a plain pointer would then
  // dangle.
  const Ref<EntityBehaviour> startTarget = _player->Target();
  const WeaponObject* weapon = Weapon();
  co_await WaitForSeconds(_requireDeley && weapon ? weapon->Data().AimDeley() : 0.0f);

  const EntityBehaviour* aimed = startTarget.Get();
  // Fetched again after the wait, as a bonus weapon may have been lent or handed back; the earlier
  // pointer must not be used from here on.
  WeaponObject* current = Weapon();
  if (!aimed || !current) co_return;
  const Vector3 muzzle = _shooting->ShootPoint().Position();
  // The body's middle: a shot at the feet runs into the floor on its way down.
  const Vector3 aimPoint = ActorBounds::Centre(*aimed);
  const ::ShootResult aimedResult(muzzle, aimPoint - muzzle, aimPoint, startTarget.Get());
  _shooting->SetShootResult(aimedResult);
  current->TriggerPreShoot(aimedResult);
  co_await WaitForSeconds(current->Data().StartShootingDeley());

  _requireDeley = false;
  // Alternates between 1 and 0, so successive attacks can play different animations; the first
  // attack uses 1.
  _animationAttackNumber = _animationAttackNumber >= 1 ? 0 : _animationAttackNumber + 1;
  if (_animator) {
    _animator->SetTrigger(HumanBehaviour::ShootTriggerParam);
    _animator->SetFloat(AttackNumberParam, static_cast<float>(_animationAttackNumber));
  }
  current = Weapon();
  co_await WaitForSeconds(current ? current->Data().ApplyDamageDeley() : 0.0f);

  ApplyDamage(startTarget.Get());
}

void PlayerAimBehaviour::ApplyDamage(const EntityBehaviour* startTarget) {
  EntityBehaviour* target = _player->Target();
  const WeaponObject* weapon = Weapon();
  if (!target || !weapon) return;
  const WeaponData& data = weapon->Data();
  const bool melee = data.Type() == WeaponType::Bat;
  // A blow belongs to the actor it was begun against, while a ranged shot goes to whatever the
  // player targets by now.
  if (melee && target != startTarget) return;

  const Vector3 targetPosition = target->transform().Position();
  const float radius = ControllerRadius(*target);
  const float surfaceDistance = Distance(_player->transform().Position(), targetPosition) - radius;
  // Grants one more target radius than the start of the attack did, for targets that back away
  // during the swing. With an attack radius of 2 and a target radius of 0.5, a blow begun within
  // 2.5 of the centre still lands up to 3.
  if (melee && surfaceDistance > data.AttackRadius() + radius) return;

  const Vector3 muzzle = _shooting->ShootPoint().Position();
  const std::vector<EntityBehaviour*>* reached = _shooting->Shoot(ActorBounds::Centre(*target) - muzzle, true);
  const float multiplier = data.DamageMultiplier();
  if (!reached) {
    // A shot that reached nobody still hurts a target the player touches.
    if (surfaceDistance < ContactDistance && _player->TargetExist()) {
      target->TakeDamage(AttackInfo(data.Damage() * multiplier, _player, false));
      OnAttackComplated.Invoke(*target);
    }
    return;
  }
  // A copy: the damage may lead to other shots, which reuse the shooter's list.
  _damaged.assign(reached->begin(), reached->end());
  const EntityType ownSide = _player->Stats()->Type();
  for (std::size_t k = 0; k < _damaged.size(); ++k) {
    EntityBehaviour* actor = _damaged[k];
    // A skipped actor still uses up its place k, so those behind it take the smaller share.
    if (const EntityStats* stats = actor->Stats(); stats && stats->Type() == ownSide) continue;
    // Rolled before the damage is dealt, so the health that counts is the one before this hit.
    const float roll = GetCritChance(*actor);
    // The floor of 1 avoids a division by zero for the first actor. A damage of 30 is dealt as 30,
    // 20, 10 to the first three, with divisors 1, 1.5 and 3.
    const float share = std::max(SplitDamageStep * static_cast<float>(k), 1.0f);
    // The cap comes before the multiplier: a damage of 1200 with a multiplier of 2 gives 1998.
    const float damage = std::min(std::max(data.Damage() / share, 0.0f), MaxHitDamage) * multiplier;
    actor->TakeDamage(AttackInfo(damage, _player, roll < data.CritChance()));
    OnAttackComplated.Invoke(*actor);
  }
}

void PlayerAimBehaviour::SetBonusWeapon(WeaponObject& weapon, float time) {
  StartRoutine(EnableBonus(&weapon, time));
  OnBonusEquiped.Invoke(weapon, time);
}

Routine PlayerAimBehaviour::EnableBonus(Ref<WeaponObject> bonus, float time) {
  // Remembered at the start of the lend, before SetWeapon replaces it, because this is the weapon
  // to hand back.
  const Ref<WeaponObject> previous = Weapon();
  if (WeaponObject* held = previous.Get()) held->gameObject().SetActive(false);
  if (WeaponObject* lent = bonus.Get()) {
    lent->gameObject().SetActive(true);
    // Without a handler the weapon stays where it is in the scene but is still equipped.
    if (Transform* handler = _weaponHandler.Get()) {
      lent->transform().SetParent(handler, false);
      lent->transform().SetLocalPosition(Vectors::Zero);
      lent->transform().SetLocalEulerAngles(Vectors::Zero);
    }
    _shooting->SetWeapon(*lent, *_player);
  }
  co_await WaitForSeconds(time);
  // The extra frame means that even a lend of 0 seconds lasts into the next frame.
  co_await NextFrame();
  // Both weapons are resolved again after the wait, since either may have been destroyed in the
  // meantime.
  if (WeaponObject* held = previous.Get()) held->gameObject().SetActive(true);
  if (WeaponObject* lent = bonus.Get()) lent->gameObject().SetActive(false);
  if (WeaponObject* held = previous.Get()) _shooting->SetWeapon(*held, *_player);
}

void PlayerAimBehaviour::Describe(TypeBuilder<PlayerAimBehaviour>& type) {
  type.Field("_scanTime", &PlayerAimBehaviour::_scanTime)
      .Field("_entityMask", &PlayerAimBehaviour::_entityMask)
      .Field("_rotationSpeed", &PlayerAimBehaviour::_rotationSpeed)
      .Field("_healthToCrit", &PlayerAimBehaviour::_healthToCrit)
      .Field("_weaponHandler", &PlayerAimBehaviour::_weaponHandler);
}
