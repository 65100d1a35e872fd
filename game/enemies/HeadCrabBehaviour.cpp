/*
 * Carries the crab through three stages. LateUpdate picks and chases a target, then starts the
 * "Jump" task. Jump flies the crab and, on touching a living human, stores it in _human and
 * replaces itself with the "Attaching" task. Attach bites, then either throws the crab back so
 * that it can hunt again or seats it on the head. Setting _isAttched ends the hunt for good, as
 * nothing clears it.
 */
#include "game/enemies/HeadCrabBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "game/actors/ControllerPhysics.h"
#include "game/actors/EntityStats.h"
#include "game/actors/HumanBehaviour.h"
#include "game/allies/AllyMutationHandler.h"
#include "game/audio/AudioController.h"
#include "game/audio/AudioData.h"
#include "game/core/GameConstants.h"
#include "game/core/ObjectPooler.h"
#include "game/core/TransformExtensions.h"
#include "game/core/Vector3Extension.h"
#include "game/flow/LevelManager.h"
#include "game/player/PlayerBehaviour.h"

using namespace engine;

namespace {
constexpr const char* JumpTask = "Jump";
constexpr const char* AttachingTask = "Attaching";
constexpr const char* BloodTag = "BloodFX";

// An actor without stats counts as not living, so it is neither bitten nor ridden.
bool Lives(const EntityBehaviour& actor) { return actor.Stats() && !actor.Stats()->IsDead(); }
}  // namespace

const int HeadCrabBehaviour::JumpTriggerParam = Animator::StringToHash("Jump");

bool HeadCrabBehaviour::isJumping() const { return _taskManager.ContainsTask(JumpTask); }

bool HeadCrabBehaviour::isAttaching() const { return _taskManager.ContainsTask(AttachingTask); }

void HeadCrabBehaviour::Awake() {
  EnemyBehaviour::Awake();
  // Built here rather than in the member initialiser so that it takes the authored _attackRate.
  _attackTimer = MyTimer(_attackRate);
  _physics = GetComponent<ControllerPhysics>();
  if (::AudioController* audio = AudioController()) {
    audio->AddClip(_attackSound.get());
    audio->AddClip(_attachSound.get());
  }
}

bool HeadCrabBehaviour::Alive() const { return _stats && !_stats->IsDead(); }

void HeadCrabBehaviour::LateUpdate() {
  if (!LevelManager::ActorsMayAct() || !Alive() || _isAttched) return;
  ResetMovementParam();
  const float deltaTime = Time().DeltaTime();
  // Ticked ahead of the early returns below, so a search that falls due during a leap, or while
  // the player is far off, runs as soon as FindTarget is reached again.
  _findTargetWatch.Tick(deltaTime);
  const EntityBehaviour* target = Target();
  if (target) {
    // Leaves before any chasing or rescan, so the leap is not steered by pathfinding and its
    // target is not replaced from here.
    if (isJumping()) return;
    PathfindingMove(_chasingSpeed);
    // The turn is capped per frame: at 500 degrees per second a 0.02 s frame allows 10 degrees.
    TransformExtensions::LookInDirection(transform(), Vector3Extension::ExcludeY(MoveDirection()),
                                         TurnRate * deltaTime);
    // Counts only while chasing on the ground; time spent in a leap does not shorten the wait for
    // the next one.
    _attackTimer.Tick(deltaTime);
    if (_attackTimer.Finished() && Distance(transform().Position(), target->transform().Position()) <= _attackRange) {
      _attackTimer.Reset();
      SetAnimatorTrigger(JumpTriggerParam);
      // The task has to outlast both crouch and flight: with the defaults 0.75 + 0.5 = 1.25 s.
      // Jump splits that time itself with its two watches.
      _taskManager.AddTask(JumpTask, _jumpTime + _jumpDeley, [this] { Jump(); });
      PrepareJump();
    }
  } else {
    // Far from the player a crab without prey lies still and costs nothing.
    const PlayerBehaviour* player = Player();
    if (!player || Distance(player->transform().Position(), transform().Position()) >= PlayerNoticeRange) return;
  }
  FindTarget(target ? ChasingRescanInterval : SearchingRescanInterval);
}

// Does nothing until the interval has passed. A search that finds nobody clears the target, which
// sends LateUpdate to its idle branch; the path is set anew only when the target has changed.
void HeadCrabBehaviour::FindTarget(float interval) {
  if (!_findTargetWatch.Check(interval)) return;
  _findTargetWatch.Reset();
  SetTarget(GetHuman(_chasingRange));
  const EntityBehaviour* target = Target();
  if (target && PathfindingTarget() != &target->transform()) SetPathfindingTarget(&target->transform());
}

// Needs a target, which the caller has checked. Height and direction are fixed before the crouch,
// so a human who steps aside during it is not followed. Both watches must restart, or the next
// leap would skip its crouch and begin at the end of its curves.
void HeadCrabBehaviour::PrepareJump() {
  const Vector3 position = transform().Position();
  _jumpStartHeight = position.y;
  _jumpDirection = Target()->transform().Position() - position;
  _jumpDeleyWatch.Reset();
  _jumpWatch.Reset();
}

void HeadCrabBehaviour::Jump() {
  // Shot down in flight: the body falls as it is, with its controller already off.
  if (!Alive()) {
    _taskManager.RemoveTask(JumpTask);
    return;
  }
  const float deltaTime = Time().DeltaTime();
  _jumpDeleyWatch.Tick(deltaTime);
  // Holds the crab still through the crouch, and stops the flight once a bite is pending.
  if (!_jumpDeleyWatch.Check(_jumpDeley) || isAttaching()) return;
  _jumpWatch.Tick(deltaTime);
  _jumpTargetWatch.Tick(deltaTime);
  // Progress of the flight alone, without the crouch: 0.375 s into a 0.75 s flight gives 0.5, and
  // the clamp holds both curves at their end afterwards.
  const float t = Mathf::Clamp01(Mathf::InverseLerp(0.0f, _jumpTime, _jumpWatch.Time()));
  const Vector3 position = transform().Position();
  // The goal keeps the current x and z, so this call only steers height; the forward motion comes
  // from MoveInDirection.
  MoveToPoint({position.x, _heightCurve.Evaluate(t) * _jumpHeight + _jumpStartHeight, position.z}, TakeOffSpeed);
  MoveInDirection(_jumpDirection, _speedCurve.Evaluate(t) * _jumpSpeed);

  if (!_jumpTargetWatch.Check(ContactInterval)) return;
  _jumpTargetWatch.Reset();
  for (EntityBehaviour* actor : FindAround(transform().Position(), ContactRadius, GameConstants::AllyMask())) {
    auto* human = dynamic_cast<HumanBehaviour*>(actor);
    if (!human || !Lives(*human)) continue;
    if (ObjectPooler* pooler = ObjectPooler::Instance()) {
      pooler->SpawnObjectFromPool(BloodTag, transform().Position(), QuaternionIdentity);
    }
    _human = human;
    _taskManager.AddTask(AttachingTask, AttachingTime, [this] { Attach(); });
    _taskManager.RemoveTask(JumpTask);
  }
}

// Runs repeatedly while its task lives. The first run settles the bite; later runs happen only for
// a seated crab and just count the time until the body rises.
void HeadCrabBehaviour::Attach() {
  HumanBehaviour* human = _human.Get();
  if (!human) {
    _taskManager.RemoveTask(AttachingTask);
    return;
  }
  if (human == Player()) {
    human->TakeDamage(AttackInfo(PlayerBite, this, false));
    PlayOnce(_attackSound);
    BounceOff();
    _taskManager.RemoveTask(AttachingTask);
    return;
  }
  // The flag must be tested first: once seated, the crab counts as dead in HeadCrabStats, so a
  // second BiteToDeath would fail and cancel the rise.
  if (!_isAttched && !BiteToDeath(*human)) {
    _taskManager.RemoveTask(AttachingTask);
    return;
  }
  _headAttackWatch.Tick(Time().DeltaTime());
  // The 1.75 s wait fits inside the task's 2 s lifetime; a RiseDelay longer than AttachingTime
  // would never be reached.
  if (!_headAttackWatch.Check(RiseDelay)) return;
  _headAttackWatch.Reset();
  if (auto* mutation = human->GetComponent<AllyMutationHandler>(); mutation && mutation->CanMutate()) {
    // The handler raises the monster that takes the body's place; the humanoid is done with.
    human->Stats()->BecomeMonster();
    human->SetEnabled(false);
    world().Destroy(*human);
  }
  // Reached whether or not the body could mutate, so the crab's own behaviour is switched off in
  // both cases.
  gameObject().SetLayer(0);
  SetEnabled(false);
}

bool HeadCrabBehaviour::BiteToDeath(HumanBehaviour& human) {
  // A crab killed on the way, or a victim that died meanwhile, ends the bite without a rider.
  if (!Alive() || !Lives(human)) return false;
  human.TakeDamage(AttackInfo(KillingBite, this, false));
  PlayOnce(_attackSound);
  // An ally shrugs the bite off until the level has progressed far enough.
  if (Lives(human)) {
    BounceOff();
    return false;
  }
  SitOnHead(human);
  return true;
}

void HeadCrabBehaviour::SitOnHead(HumanBehaviour& human) {
  // Set before OnAttached fires, because HeadCrabStats reads it to report the crab as dead to its
  // listeners.
  _isAttched = true;
  if (_controller) _controller->SetEnabled(false);
  Transform* head = human.Head();
  // Without a head transform the crab sits at the human's own origin. The zero local position and
  // rotation then align it with whichever parent was used.
  transform().SetParent(head ? head : &human.transform(), false);
  transform().SetLocalPosition(Vectors::Zero);
  transform().SetLocalRotation(QuaternionIdentity);
  human.TriggerAgony();
  PlayOnce(_attachSound);
  OnAttached.Invoke();
}

void HeadCrabBehaviour::BounceOff() {
  if (_physics) _physics->AddForce(-transform().Forward() * _knockbackForce);
}

void HeadCrabBehaviour::PlayOnce(const std::shared_ptr<const AudioData>& sound) {
  if (::AudioController* audio = AudioController()) audio->PlayClipOnce(sound.get());
}

void HeadCrabBehaviour::TakeDamage(const AttackInfo& info) {
  // The death was already reported on attaching, so later hits must not reach the usual damage
  // handling.
  if (_isAttched) return;
  EnemyBehaviour::TakeDamage(info);
}

void HeadCrabBehaviour::Describe(TypeBuilder<HeadCrabBehaviour>& type) {
  // Only authored settings are listed; watches, the victim and the attached flag are state of the
  // running crab.
  type.Base<EnemyBehaviour>()
      .Field("_attackRange", &HeadCrabBehaviour::_attackRange)
      .Field("_attackRate", &HeadCrabBehaviour::_attackRate)
      .Field("_chasingRange", &HeadCrabBehaviour::_chasingRange)
      .Field("_chasingSpeed", &HeadCrabBehaviour::_chasingSpeed)
      .Field("_knockbackForce", &HeadCrabBehaviour::_knockbackForce)
      .Field("_heightCurve", &HeadCrabBehaviour::_heightCurve)
      .Field("_speedCurve", &HeadCrabBehaviour::_speedCurve)
      .Field("_jumpHeight", &HeadCrabBehaviour::_jumpHeight)
      .Field("_jumpTime", &HeadCrabBehaviour::_jumpTime)
      .Field("_jumpSpeed", &HeadCrabBehaviour::_jumpSpeed)
      .Field("_jumpDeley", &HeadCrabBehaviour::_jumpDeley)
      .Field("_attackSound", &HeadCrabBehaviour::_attackSound)
      .Field("_attachSound", &HeadCrabBehaviour::_attachSound);
}
