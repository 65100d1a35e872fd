/*
 * Gives an enemy its target handling, damage and hit reactions on top of EntityPathfinder, which
 * does the moving. GetHuman proposes a human and SetTarget registers this enemy with it. The
 * registration lives in _currentHuman and is given up on a new target, on the target's
 * disappearance, on death or on destruction. Damage passes through TakeDamage to the stats and may
 * then set the attacker as target. Animator, physics and audio are optional parts, and the calls
 * that use them do nothing when they are absent.
 */
#include "game/actors/EnemyBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/actors/ControllerPhysics.h"
#include "game/actors/EntityStats.h"
#include "game/actors/HumanBehaviour.h"
#include "game/audio/AudioController.h"
#include "game/core/GameConstants.h"
#include "game/player/PlayerAimBehaviour.h"
#include "game/player/PlayerBehaviour.h"

using namespace engine;

// Hashed once at start-up, so later calls pass an int instead of a string. The strings must match
// the animator's parameter names; note that ShootTriggerParam stands for "Attack".
const int EnemyBehaviour::ShootTriggerParam = Animator::StringToHash("Attack");
const int EnemyBehaviour::OnHittedTriggerParam = Animator::StringToHash("OnHitted");
const int EnemyBehaviour::OnDeadTriggerParam = Animator::StringToHash("OnDead");
const int EnemyBehaviour::HitReactionNumberParam = Animator::StringToHash("HitReactionNumber");
const int EnemyBehaviour::DeathNumberParam = Animator::StringToHash("DeathNumber");
const int EnemyBehaviour::IsDeadParam = Animator::StringToHash("IsDead");

// Defined here because the header only forward-declares AudioController, and the unique_ptr needs
// the full type to destroy it.
EnemyBehaviour::EnemyBehaviour() = default;
EnemyBehaviour::~EnemyBehaviour() = default;

void EnemyBehaviour::Awake() {
  // The base runs first: this class never sets _stats itself, yet subscribes to it below.
  EntityPathfinder::Awake();
  if (auto* source = GetComponentInChildren<AudioSource>(true)) {
    _audioController = std::make_unique<::AudioController>(*source, *this);
  }
  _animator = GetComponentInChildren<engine::Animator>(true);
  _controllerPhysics = GetComponentInChildren<ControllerPhysics>(true);
  _player = PlayerBehaviour::Instance();
  _taskManager = ::TaskManager{};
  OnTargetDisappear.Add(this, &EnemyBehaviour::OnRequiredRemoveAttacker);
  if (_stats) _stats->OnDied.Add(this, &EnemyBehaviour::OnRequiredRemoveAttacker);
}

void EnemyBehaviour::OnDestroy() {
  // Leaves the human before the base is torn down, so the human's attacker list does not keep a
  // pointer to a destroyed enemy.
  OnRequiredRemoveAttacker();
  if (_stats) _stats->OnDied.Remove(this, &EnemyBehaviour::OnRequiredRemoveAttacker);
  EntityPathfinder::OnDestroy();
}

void EnemyBehaviour::Update() {
  EntityPathfinder::Update();
  _taskManager.UpdateTasks(Time().DeltaTime());
}

PlayerBehaviour* EnemyBehaviour::Player() {
  // Tried again on each call while the reference is empty, so the result can still be null and
  // callers must check it.
  if (!_player) _player = PlayerBehaviour::Instance();
  return _player.Get();
}

void EnemyBehaviour::MoveToPoint(const Vector3& point, float speed) {
  // Slow-downs act here: a requested 3 m/s at a multiplier of 0.5 becomes 1.5. The animation is
  // updated after the move call so that it reads the direction and speed just set.
  EntityPathfinder::MoveToPoint(point, speed * SpeedMultiplyer());
  UpdateMovementAnimation();
}

void EnemyBehaviour::MoveInDirection(const Vector3& direction, float speed) {
  EntityPathfinder::MoveInDirection(direction, speed * SpeedMultiplyer());
  UpdateMovementAnimation();
}

void EnemyBehaviour::UpdateMovementAnimation() {
  if (!_animator) return;
  SetMovementBlend(*_animator, GetAnimatorMovementDirection(MoveDirection()),
                   GetAnimatorMovementParam(_walkingSpeedAnim, _runningSpeedAnim, CurrentSpeed()), _smoothMovement,
                   Time().DeltaTime());
}

void EnemyBehaviour::ResetMovementParam() {
  EntityPathfinder::ResetMovementParam();
  // Blends towards standing still over the smoothing time, so it takes repeated calls to settle.
  if (_animator) SetMovementBlend(*_animator, Vectors::Zero, 0.0f, _smoothMovement, Time().DeltaTime());
}

void EnemyBehaviour::SetTarget(EntityBehaviour* target) {
  EntityPathfinder::SetTarget(target);
  // Whatever the base did: leave the old human, then join the one asked for, so asking again for
  // the same target keeps exactly one registration.
  if (HumanBehaviour* human = _currentHuman.Get()) human->RemoveAttacker(this);
  // A dead enemy attacks nobody: it keeps its killer as its target but takes no place among the
  // killer's attackers, where it would count against the cap until it is reused.
  const bool dead = _stats && _stats->IsDead();
  // The cast gives null for a null target or one that is not human; the enemy then has no current
  // human and registers nowhere. Going from human A to human B removes it from A and adds it to B.
  HumanBehaviour* human = dead ? nullptr : dynamic_cast<HumanBehaviour*>(target);
  _currentHuman = human;
  if (human) human->AddAttacker(this);
}

void EnemyBehaviour::OnRequiredRemoveAttacker() {
  // Clearing the reference afterwards makes a second call harmless, which matters because death
  // and destruction both lead here.
  if (HumanBehaviour* human = _currentHuman.Get()) human->RemoveAttacker(this);
  _currentHuman = nullptr;
}

const std::vector<EntityBehaviour*>& EnemyBehaviour::FindAround(const Vector3& centre, float radius,
                                                                std::uint32_t mask) {
  // The returned list is the shared buffer itself, so the next search overwrites it. Finish with
  // one result before asking for another.
  GetEnemiesAround(centre, radius, mask, _found);
  return _found;
}

HumanBehaviour* EnemyBehaviour::GetHuman(float range) {
  if (!CanFindTarget) return nullptr;
  const Vector3 position = transform().Position();
  bool anyHuman = false;
  HumanBehaviour* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (EntityBehaviour* actor : FindAround(position, range, GameConstants::AllyMask())) {
    auto* human = dynamic_cast<HumanBehaviour*>(actor);
    if (!human) continue;
    // Set before the cap check, so that "humans here, but full" can be told apart from "nobody
    // here" at the end.
    anyHuman = true;
    if (!human->CanBeAttacked()) continue;
    const float distance = Distance(position, human->transform().Position());
    // With a full human at 3 m and open ones at 5 m and 8 m, the one at 5 m is chosen. On equal
    // distances the first found stays.
    if (!nearest || distance < nearestDistance) {
      nearest = human;
      nearestDistance = distance;
    }
  }
  if (nearest) return nearest;
  // Every human around is at its cap: the player's character takes the overflow, wherever it is.
  return anyHuman ? Player() : nullptr;
}

void EnemyBehaviour::TakeDamage(const AttackInfo& info) {
  const PlayerBehaviour* player = Player();
  const PlayerAimBehaviour* aim = player ? player->Aim() : nullptr;
  const float deadAllies = aim ? static_cast<float>(aim->DeadAllyCount()) : 0.0f;
  // A hit of 10 with two dead allies becomes 10 + 10 × 2 × 0.2 = 14. Without a player or an aim
  // component the count is 0 and the damage passes unchanged. The attacker is carried over because
  // the record cannot be altered in place.
  const AttackInfo scaled(info.Damage() + info.Damage() * deadAllies * PlayerDamageScaling, info.Attacker(),
                          info.IsCritical() && !IgnoreCriticalDamage);
  if (_stats) _stats->TakeDamage(scaled);
  // Also after a killing hit, as the attacker is then the one to remember.
  if (!TargetExist() && CanFindTarget) SetTarget(info.Attacker());
}

void EnemyBehaviour::ProcessDeath() {
  EntityPathfinder::ProcessDeath();
  // Drawn with or without an animator, so seeded runs draw the same numbers either way.
  const int deathNumber = Random::Range(0, 2);
  if (!_animator) return;
  // The number goes in before the trigger, so the choice of death animation is already there when
  // the trigger is taken up.
  _animator->SetFloat(DeathNumberParam, static_cast<float>(deathNumber));
  _animator->SetTrigger(OnDeadTriggerParam);
  _animator->SetBool(IsDeadParam, true);
}

void EnemyBehaviour::SetAnimatorTrigger(int id) {
  if (_animator) _animator->SetTrigger(id);
}

void EnemyBehaviour::RegisterSound(const std::shared_ptr<const AudioData>& sound) {
  // Passes a plain pointer and no ownership; the caller's shared_ptr stays the owner of the sound.
  if (_audioController) _audioController->AddClip(sound.get());
}

void EnemyBehaviour::PlaySound(const std::shared_ptr<const AudioData>& sound) {
  if (_audioController) _audioController->PlayClip(sound.get());
}

void EnemyBehaviour::PlaySoundOnce(const std::shared_ptr<const AudioData>& sound) {
  if (_audioController) _audioController->PlayClipOnce(sound.get());
}

void EnemyBehaviour::StopSound(const std::shared_ptr<const AudioData>& sound) {
  if (_audioController) _audioController->TryStopClip(sound.get());
}

void EnemyBehaviour::TakeRecoil(const Vector3& direction) {
  // A hit while already flying back adds only what it exceeds the flight by.
  const float limit =
      Magnitude(direction) - (_controllerPhysics ? Magnitude(_controllerPhysics->ForceVelocity()) : 0.0f);
  // Squared lengths are compared to spare a root. A zero direction never passes the test, so it is
  // never normalised.
  const Vector3 force = SqrMagnitude(direction) > limit * limit ? Normalize(direction) * limit : direction;
  const int reaction = Random::Range(0, 2);
  if (_animator) {
    _animator->SetFloat(HitReactionNumberParam, static_cast<float>(reaction));
    _animator->SetTrigger(OnHittedTriggerParam);
  }
  if (_controllerPhysics) _controllerPhysics->AddForce(force);
}

// A new call does not replace a running slow-down; the two overlap and multiply.
void EnemyBehaviour::TakeSlowDown(float time, float strength) { StartRoutine(StartSlowDown(time, strength)); }

Routine EnemyBehaviour::StartSlowDown(float time, float strength) {
  const float before = SpeedMultiplyer();
  SetSpeedMultiplier(before * strength);
  // Gives back exactly what it took when the wait ends, and also when the routine is cut short
  // (the enemy switched off at death): a pooled enemy must not come back slowed.
  struct GiveBack {
    EnemyBehaviour* enemy;
    float taken;
    // Adds its share back instead of restoring the old value, so overlapping slow-downs may end in
    // either order. Two halvings take 1 to 0.5 and then 0.25, with shares of 0.5 and 0.25;
    // returning both gives 1 again. The share is measured after the change, so it is what was
    // really taken.
    ~GiveBack() { enemy->SetSpeedMultiplier(enemy->SpeedMultiplyer() + taken); }
  } giveBack{this, before - SpeedMultiplyer()};
  co_await WaitForSeconds(time);
}

void EnemyBehaviour::Describe(TypeBuilder<EnemyBehaviour>& type) {
  // Brings in the pathfinder's own description, so only the fields added by this class are listed
  // here.
  type.Base<EntityPathfinder>()
      .Field("CanFindTarget", &EnemyBehaviour::CanFindTarget)
      .Field("IgnoreCriticalDamage", &EnemyBehaviour::IgnoreCriticalDamage)
      .Field("_rotationSpeed", &EnemyBehaviour::_rotationSpeed)
      .Field("_points", &EnemyBehaviour::_points)
      .Field("_walkingSpeedAnim", &EnemyBehaviour::_walkingSpeedAnim)
      .Field("_runningSpeedAnim", &EnemyBehaviour::_runningSpeedAnim)
      .Field("_smoothMovement", &EnemyBehaviour::_smoothMovement);
}
