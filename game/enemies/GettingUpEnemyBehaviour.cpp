/*
 * Runs a cannibal that first falls as a ragdoll and then gets up to chase. Fall sets the puppet to
 * its dead state, waits until it is near the ground and resurrects it; the balance component's
 * event then leads to StandUp, which switches the puppet off, moves the actor to the body and sets
 * `_isStandUp`. Until that flag is set Update only scans for targets and may start the fall;
 * afterwards it uses the shared chase and attack.
 */
#include "game/enemies/GettingUpEnemyBehaviour.h"

#include <limits>

#include "engine/animation/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Puppet.h"
#include "engine/physics/PuppetBalance.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/EntityStats.h"
#include "game/audio/AudioData.h"
#include "game/core/GameConstants.h"
#include "game/flow/LevelManager.h"
#include "game/player/PlayerBehaviour.h"

using namespace engine;

const int GettingUpEnemyBehaviour::Trigger1Param = Animator::StringToHash("Trigger1");

void GettingUpEnemyBehaviour::Awake() {
  CannibalBehaviour::Awake();
  _puppet = GetComponentInChildren<Puppet>(true);
  _puppetBehaviour = GetComponentInChildren<PuppetBalance>(true);
  RegisterSound(_landSound);
  // The actor keeps the puppet layer through the fall; StandUp moves it to the enemy layer.
  gameObject().SetLayer(GameConstants::PuppetLayerIndex);
}

void GettingUpEnemyBehaviour::OnDestroy() {
  if (_puppetBehaviour) _puppetBehaviour->OnRegainBalance.Remove(this, &GettingUpEnemyBehaviour::StandUpStart);
  CannibalBehaviour::OnDestroy();
}

void GettingUpEnemyBehaviour::OnObjectSpawn() {
  _isTriggered = false;
  _isStandUp = false;
  // A landing of the last life that never stood up must not stand this one up.
  if (_puppetBehaviour) _puppetBehaviour->OnRegainBalance.Remove(this, &GettingUpEnemyBehaviour::StandUpStart);
  if (_stats) _stats->ResetHealth();
  PlayerBehaviour* player = Player();
  SetTarget(player);
  if (player) SetPathfindingTarget(&player->transform());
  // A new manager drops an attack task left over from the last life, which would keep isAttacking
  // true and hold back the chase.
  _taskManager = ::TaskManager{};
  gameObject().SetLayer(GameConstants::PuppetLayerIndex);
  if (_animator) _animator->SetEnabled(true);
  ResetTimers();
  _findTargetWatch.Reset();
}

void GettingUpEnemyBehaviour::Update() {
  CannibalBehaviour::Update();
  const float deltaTime = Time().DeltaTime();
  // Ticked before the checks below, so the pause between hit reactions runs on even while actors
  // may not act.
  _hitReactionTimer.Tick(deltaTime);
  if (!LevelManager::ActorsMayAct() || !IsAlive()) return;
  _findTargetWatch.Tick(deltaTime);
  // With `_fallAtStart`, a fresh spawn enters here and starts its fall. Once `_isTriggered` is set
  // no second fall starts, but `_isStandUp` is still false, so the following frames come here too
  // and only scan, at most once a second.
  if (!TargetExist() || (_fallAtStart && !_isTriggered) || !_isStandUp) {
    if (PlayerNoticeable(false) && ScanDue(1.0f)) TakeHumanInRange(_chasingRange);
    if (_fallAtStart && !_isTriggered) StartRoutine(Fall());
    return;
  }
  // While the attack task lives, the actor neither walks nor turns, and the attack timer, which
  // ChaseStep ticks, stands still.
  if (isAttacking()) return;
  ChaseStep(_chasingSpeed);
  if (ScanDue(2.0f)) TakeHumanInRange(_chasingRange);
}

void GettingUpEnemyBehaviour::StartFalling() {
  _isTriggered = false;
  _isStandUp = false;
  StartRoutine(Fall());
}

// Distance from the puppet's first body to the ground, along the target root's own down axis.
// Without physics, a body or a hit it gives infinity, which is never below LandedHeight, so Fall
// keeps waiting.
float GettingUpEnemyBehaviour::GroundHeight() const {
  auto* physics = world().GetSystem<PhysicsWorld>();
  if (!physics || !_puppet || _puppet->Bodies().empty() || !_puppet->Bodies().front()) {
    return std::numeric_limits<float>::infinity();
  }
  RaycastHit hit;
  const Vector3 origin = _puppet->Bodies().front()->transform().Position();
  if (!physics->Raycast(origin, -_puppet->TargetRoot().Up(), hit, GroundProbe, _groundMask.Value(),
                        QueryTriggerInteraction::Ignore)) {
    return std::numeric_limits<float>::infinity();
  }
  return hit.distance;
}

Routine GettingUpEnemyBehaviour::Fall() {
  _isTriggered = true;
  if (!_puppet) co_return;
  // Pooled bodies come back with the puppet switched off; a fall needs its bodies.
  _puppet->SetEnabled(true);
  _puppet->SetMode(PuppetMode::Active);
  _puppet->SetState(PuppetState::Dead);
  SetAnimatorTrigger(Trigger1Param);
  // The pushes wait until the puppet reports the dead state, since the request above may not take
  // effect at once.
  co_await WaitUntil([this] { return _puppet->State() == PuppetState::Dead; });
  const Vector3 push = transform().Forward() * _forceStrength;
  for (std::size_t i = 0; i < _puppet->Muscles().size(); ++i) {
    _puppet->Hit(i, HitUnpin, push, transform().Position());
  }
  // The fixed wait comes before the ground test, so a body that starts close to the ground is not
  // taken as landed before the push has moved it.
  co_await WaitForSeconds(_triggerTime);
  co_await WaitUntil([this] { return GroundHeight() < LandedHeight; });
  PlaySoundOnce(_landSound);
  _puppet->Resurrect();
  // Subscribed only after the landing, so balance regained earlier does not stand the actor up.
  if (_puppetBehaviour) _puppetBehaviour->OnRegainBalance.Add(this, &GettingUpEnemyBehaviour::StandUpStart);
}

void GettingUpEnemyBehaviour::StandUpStart() {
  StartRoutine(StandUp());
  // One landing gives one stand-up. The pointer is set here, because the handler can only have
  // been added through it.
  _puppetBehaviour->OnRegainBalance.Remove(this, &GettingUpEnemyBehaviour::StandUpStart);
}

Routine GettingUpEnemyBehaviour::StandUp() {
  // Where the body lies is read before the puppet lets go of it: disabled, its parts and bodies
  // go back to the animated pose about the actor, which is still where the fall began.
  const Transform* model = _modelTransform.Get();
  // The authored model transform comes first, then the puppet's first body, and the actor's own
  // position serves if neither exists.
  if (!model && !_puppet->Bodies().empty() && _puppet->Bodies().front()) model = &_puppet->Bodies().front()->transform();
  const Vector3 lying = model ? model->Position() : transform().Position();
  _puppet->SetMode(PuppetMode::Disabled);
  co_await WaitUntil([this] { return _puppet->Mode() == PuppetMode::Disabled; });
  TeleportTo(lying + Vectors::Up * StandUpRise);
  // Set after the teleport, so Update does not begin the chase from the place where the fall
  // started.
  _isStandUp = true;
  gameObject().SetLayer(GameConstants::EnemyLayerIndex);
}

void GettingUpEnemyBehaviour::AttackCallback() {
  EntityBehaviour* target = Target();
  // StartBlow resets the timer, so the remaining frames of the same task return here and one task
  // gives one blow. The bite lands in the same frame, without the BiteDeley wait.
  if (!_attackTimer.Finished() || !target) return;
  StartBlow();
  Bite();
}

void GettingUpEnemyBehaviour::HitReaction() {
  // StartBlow resets this timer too, so a hit soon after a blow or an earlier reaction brings
  // neither sound nor animation; its damage is not affected.
  if (!_hitReactionTimer.Finished()) return;
  _hitReactionTimer.Reset();
  PlaySoundOnce(_hitReactionSound);
  ShowHitReaction(Random::Range(0, 2));
}

void GettingUpEnemyBehaviour::Describe(TypeBuilder<GettingUpEnemyBehaviour>& type) {
  type.Base<CannibalBehaviour>()
      .Field("_modelTransform", &GettingUpEnemyBehaviour::_modelTransform)
      .Field("_groundMask", &GettingUpEnemyBehaviour::_groundMask)
      .Field("_forceStrength", &GettingUpEnemyBehaviour::_forceStrength)
      .Field("_triggerTime", &GettingUpEnemyBehaviour::_triggerTime)
      .Field("_fallAtStart", &GettingUpEnemyBehaviour::_fallAtStart)
      .Field("_chasingSpeed", &GettingUpEnemyBehaviour::_chasingSpeed)
      .Field("_chasingRange", &GettingUpEnemyBehaviour::_chasingRange)
      .Field("_landSound", &GettingUpEnemyBehaviour::_landSound)
      .Operation("StartFalling", &GettingUpEnemyBehaviour::StartFalling);
}
