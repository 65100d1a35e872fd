/*
 * Runs the player's character: steering, slow healing, the filter on incoming damage and the
 * revival. Update first advances the path finder and the task manager, then, only if CanBehave
 * allows, turns input into movement and ticks the healing timer that ProccesHit restarts.
 * TakeDamage passes a hit to the base class only when the level is still running, the character
 * has got up and the bat does not block. Ressurect starts a routine that holds back steering and
 * damage through _gotUp and the input component.
 */
#include "game/player/PlayerBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "game/actors/EntityStats.h"
#include "game/core/ScopeExit.h"
#include "game/enemies/AlphaRoach.h"
#include "game/enemies/CorkBehaviour.h"
#include "game/enemies/TeenRoachBehaviour.h"
#include "game/flow/LevelManager.h"
#include "game/player/PlayerAimBehaviour.h"
#include "game/player/PlayerInput.h"
#include "game/weapons/ShootingBehaviour.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/WeaponObject.h"

using namespace engine;

const int PlayerBehaviour::RessurectTriggerParam = Animator::StringToHash("Ressurect");

void PlayerBehaviour::Awake() {
  // Set before the base class wakes up, so that code it calls can already find the player.
  _instance = this;
  HumanBehaviour::Awake();
  _input = GetComponent<PlayerInput>();
  _aim = GetComponent<PlayerAimBehaviour>();
  if (_stats) _stats->OnDamageTaken.Add(this, &PlayerBehaviour::ProccesHit);
}

void PlayerBehaviour::OnDestroy() {
  // Cleared only if it still points here, so destroying an old player does not unregister a newer
  // one.
  if (_instance.Get() == this) _instance = nullptr;
  if (_stats) _stats->OnDamageTaken.Remove(this, &PlayerBehaviour::ProccesHit);
  HumanBehaviour::OnDestroy();
}

bool PlayerBehaviour::CanBehave() const { return LevelManager::ActorsMayAct() && _stats && !_stats->IsDead(); }

void PlayerBehaviour::ProccesHit() { _healTimer.Reset(); }

void PlayerBehaviour::Update() {
  EntityPathfinder::Update();
  const float deltaTime = Time().DeltaTime();
  _taskManager.UpdateTasks(deltaTime);
  // Past this check _stats is known to be set, which the healing below relies on. The healing
  // timer also stops while the player cannot act.
  if (!CanBehave()) return;

  if (_input && _input->GetTouchInput()) {
    // Speed follows the tilt: with a move speed of 5, an axis of (0.3, 0.4) has length 0.5 and
    // asks for 2.5, which a weapon factor of 0.8 lowers to 2.
    const Vector3 axis = _input->GetAxis();
    // The joystick's two components drive the world's horizontal axes.
    MoveInDirection({axis.x, 0.0f, axis.y}, _moveSpeed * Magnitude(axis));
  }

  _healTimer.Tick(deltaTime);
  if (_healTimer.Finished()) {
    _healTimer.Reset();
    _stats->Heal(1.0f);
  }
}

float PlayerBehaviour::WeaponSpeedMultiplier() const {
  const WeaponObject* weapon = _shooting ? _shooting->Weapon() : nullptr;
  return weapon ? weapon->Data().SpeedMultiplier() : 1.0f;
}

// The weapon factor is applied here, so callers pass the plain speed; one already scaled would be
// slowed twice.
void PlayerBehaviour::MoveInDirection(const Vector3& direction, float speed) {
  HumanBehaviour::MoveInDirection(direction, speed * WeaponSpeedMultiplier());
}

void PlayerBehaviour::MoveToPoint(const Vector3& point, float speed) {
  HumanBehaviour::MoveToPoint(point, speed * WeaponSpeedMultiplier());
}

void PlayerBehaviour::TakeDamage(const AttackInfo& info) {
  const LevelManager* level = LevelManager::Instance();
  if (level && level->LevelFinished()) return;
  if (!_gotUp || BlocksWithBat(info)) return;
  HumanBehaviour::TakeDamage(info);
}

bool PlayerBehaviour::BlocksWithBat(const AttackInfo& info) const {
  const WeaponObject* weapon = _shooting ? _shooting->Weapon() : nullptr;
  const EntityBehaviour* attacker = info.Attacker();
  // Damage without an attacker has no direction to compare with the facing, so it cannot be
  // blocked.
  if (!weapon || weapon->Data().Type() != WeaponType::Bat || !attacker) return false;
  // Blows that no bat stops: the young roach's explosion, the cork's strike and the alpha's ram.
  if (dynamic_cast<const TeenRoachBehaviour*>(attacker) || dynamic_cast<const CorkBehaviour*>(attacker) ||
      dynamic_cast<const AlphaRoach*>(attacker)) {
    return false;
  }
  // Distance widens the blocked angle: an attacker 2 m away at 60 degrees gives 2 * 0.5 = 1.0 and
  // is blocked, while one 0.9 m straight ahead gives 0.9 and is not.
  Vector3 offset = attacker->transform().Position() - transform().Position();
  offset.y = 0.0f;
  // Not normalised: a blow from straight ahead is blocked only from farther than the threshold.
  return Dot(offset, transform().Forward()) > BatBlockDot;
}

void PlayerBehaviour::ProcessDeath() {
  HumanBehaviour::ProcessDeath();
  ResetMovementParam();
}

void PlayerBehaviour::Ressurect() {
  if (_stats) _stats->ResetHealth();
  // Stopped before the new routine starts: the old one's guards give back steering and end the
  // immunity, which would undo the new one's if they ran later.
  StopRoutine(_standUp);
  _standUp = StartRoutine(StandUpDeley());
  if (_animator) _animator->SetTrigger(RessurectTriggerParam);
}

Routine PlayerBehaviour::StandUpDeley() {
  // Each guard gives back what it took when its wait is over, or when switching the player off cuts
  // the getting up short: the player would otherwise stay immune, or without steering, for good.
  _gotUp = false;
  // Lives to the end of the routine, so immunity covers both waits, 1 + 4 = 5 s.
  const ScopeExit gotUp([this] { _gotUp = true; });
  {
    if (_input) _input->DisableInput();
    // Lives only to the end of this inner block, so steering returns after the first second while
    // the immunity goes on.
    const ScopeExit steering([this] {
      if (_input) _input->EnableInput();
    });
    co_await WaitForSeconds(StandUpInputDeley);
  }
  co_await WaitForSeconds(StandUpImmuneDeley);
}

void PlayerBehaviour::Describe(TypeBuilder<PlayerBehaviour>& type) {
  type.Base<HumanBehaviour>()
      .Field("_rangerPoint", &PlayerBehaviour::_rangerPoint)
      .Field("_meleePoint", &PlayerBehaviour::_meleePoint)
      .Operation("Ressurect", &PlayerBehaviour::Ressurect);
}
