/*
 * Builds the state machine of a roach that can ram, and supplies its target choice, melee damage,
 * knock-aside, sounds and effects. Awake checks and wires the states, OnObjectSpawn puts the
 * machine back to idle, and Update runs the base behaviour before the ram's own work. IsRamAttack
 * links the ram to the knock-aside: while it is set, allies touched are pushed, and once it
 * clears, the record of them is emptied.
 */
#include "game/enemies/AlphaRoach.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/LayerMask.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "game/actors/IHandleMeleeRecoil.h"
#include "game/ai/AlphaRetreatingGroup.h"
#include "game/audio/AudioController.h"
#include "game/audio/AudioData.h"
#include "game/core/GameConstants.h"
#include "game/player/PlayerBehaviour.h"

using namespace engine;

// Hashed once, so TriggerRamAttack doesn't hash the string at each use.
const int AlphaRoach::RamAttackParam = Animator::StringToHash("RamAttack");

AlphaRoach::AlphaRoach()
    : _idleState(std::make_unique<AI::RoachIdleState>()),
      _chasingState(std::make_unique<AI::AlphaChasingState>()),
      _attackingState(std::make_unique<AI::RoachAttackState>()),
      _preparingState(std::make_unique<AI::AlphaRamPreparingState>()),
      _ramState(std::make_unique<AI::AlphaRamState>()),
      _obstacleHitState(std::make_unique<AI::AlphaObstacleHitState>()),
      _retreatingState(std::make_unique<AI::AlphaRetreatingState>()),
      _circlingState(std::make_unique<AI::RoachCirclingState>()),
      _rageState(std::make_unique<AI::RoachRageState>()),
      _ramAttackState(std::make_unique<AI::AlphaRamAttackState>()) {}

AlphaRoach::~AlphaRoach() = default;

void AlphaRoach::Awake() {
  RoachBehaviour::Awake();
  _ramObstacleMaskValue = _ramObstacleMask.Value();
  // These checks come before the calls below, which dereference the state pointers.
  RequireState(_idleState, "_idleState");
  RequireState(_chasingState, "_chasingState");
  RequireState(_attackingState, "_attackingState");
  RequireState(_preparingState, "_preparingState");
  RequireState(_ramState, "_ramState");
  RequireState(_obstacleHitState, "_obstacleHitState");
  RequireState(_retreatingState, "_retreatingState");
  RequireState(_circlingState, "_circlingState");
  RequireState(_rageState, "_rageState");
  RequireState(_ramAttackState, "_ramAttackState");
  BuildMachine(std::make_unique<AI::AlphaRetreatingGroup>(), *_idleState, *_chasingState, *_attackingState,
               *_retreatingState, *_circlingState, *_rageState);
  // The ram's four states join the combat group next to the common ones, so _combatGroup has to be
  // in place by now.
  AddState(*_preparingState, _combatGroup.get());
  AddState(*_ramState, _combatGroup.get());
  AddState(*_obstacleHitState, _combatGroup.get());
  AddState(*_ramAttackState, _combatGroup.get());
  OnTargetAppear.Add(this, &AlphaRoach::ProcessTargetApear);
  RegisterSound(_idleSound);
  RegisterSound(_attackSound);
  RegisterSound(_groundAttackSound);
  RegisterSound(_runSound);
  RegisterSound(_rageSound);
  PlaySound(_idleSound);
}

void AlphaRoach::OnDestroy() {
  OnTargetAppear.Remove(this, &AlphaRoach::ProcessTargetApear);
  RoachBehaviour::OnDestroy();
}

void AlphaRoach::Update() {
  RoachBehaviour::Update();
  // Ticked after the base update, so anything reading the watch in there sees the time up to the
  // previous frame.
  RamWatch.Tick(Time().DeltaTime());
  KnockAsideHumans();
}

void AlphaRoach::KnockAsideHumans() {
  // Forgetting everyone between rams lets the next ram push the same ally again.
  if (!IsRamAttack) {
    _knockedThisRam.clear();
    return;
  }
  PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
  const CharacterController* controller = Controller();
  if (!physics || !controller) return;
  const Vector3 position = transform().Position();
  // The sphere reaches past the body by the skin width and a margin, because allies blocked by the
  // controller touch it without overlapping it. The mask keeps the search to the ally layer.
  physics->OverlapSphere(position + controller->Center(), controller->Radius() + controller->SkinWidth() + TouchMargin,
                         _touching, LayerMask::MaskOf(GameConstants::AllyLayerIndex));
  for (Collider* collider : _touching) {
    GameObject& other = collider->gameObject();
    auto* handler = other.GetComponent<IHandleMeleeRecoil>();
    // Contact can last many frames, and one object may have several colliders; the record limits
    // each handler to one push per ram. The stored pointers are only compared here, not called
    // through.
    if (!handler || std::find(_knockedThisRam.begin(), _knockedThisRam.end(), handler) != _knockedThisRam.end()) {
      continue;
    }
    _knockedThisRam.push_back(handler);
    Vector3 away = other.transform().Position() - position;
    // Dropping the height keeps the push level: an offset of (3, 1, 4) becomes (3, 0, 4), then
    // (0.6, 0, 0.8) before the strength is applied.
    away.y = 0.0f;
    handler->TakeRecoil(Normalize(away) * _recoilStrength);
  }
}

void AlphaRoach::UpdateTarget() {
  const std::vector<EntityBehaviour*>& candidates =
      FindAround(transform().Position(), _chasingRadius, GameConstants::AllyMask());
  // With nobody in range the current target is kept, not cleared.
  if (candidates.empty()) return;
  EntityBehaviour* player = Player();
  // The player wins whenever in range, even against a closer ally: at 6 m it is chosen over an
  // ally at 2 m. Only without the player does distance decide.
  EntityBehaviour* chosen = std::find(candidates.begin(), candidates.end(), player) != candidates.end()
                                ? player
                                : GetNearestEnemy(candidates);
  SetTarget(chosen);
  SetPathfindingTarget(&chosen->transform());
}

void AlphaRoach::CustomAttack() {
  EntityBehaviour* target = Target();
  // The target is looked up at the moment of the blow; if it is gone, there is neither damage nor
  // sound.
  if (!target) return;
  target->TakeDamage(AttackInfo(_damage, this, false));
  PlaySoundOnce(_attackSound);
}

void AlphaRoach::ProcessTargetApear() {
  // Rage is rolled each time the target event is raised, not once per life.
  RollRage(_rageChance, *_rageState);
  StopSound(_idleSound);
}

void AlphaRoach::TriggerRage() {
  RoachBehaviour::TriggerRage();
  PlaySoundOnce(_rageSound);
}

void AlphaRoach::OnObjectSpawn() {
  RoachBehaviour::OnObjectSpawn();
  // Replacing the watch keeps ram time from an earlier life out of the new one. The machine is set
  // to idle last, after the base class has done its own reset.
  RamWatch = StopWatch(InitialRamWatch, true);
  _stateMachine.Initialize(_idleState.get());
}

// Left empty, so slow-downs have no effect on this roach.
void AlphaRoach::TakeSlowDown(float /*time*/, float /*strength*/) {}

// Recoil is ignored too, although the roach deals it to others while ramming.
void AlphaRoach::TakeRecoil(const Vector3& /*direction*/) {}

void AlphaRoach::SetActiveMovementFX(bool flag) {
  ParticleSystem* effect = _ramMovementFX.Get();
  if (!effect) return;
  if (flag) {
    effect->Restart();
    effect->Play();
  } else {
    // Only emission ends, so particles already in the air finish their lives.
    effect->Stop(true, ParticleStopBehavior::StopEmitting);
  }
}

void AlphaRoach::PlayObstacleHitFX() {
  if (ParticleSystem* effect = _obstacleHitFX.Get()) {
    effect->Restart();
    effect->Play();
  }
}

void AlphaRoach::TriggerRamAttack() { SetAnimatorTrigger(RamAttackParam); }

// The states are described as fields alongside the tuning values, through the same pointers the
// constructor fills and Awake checks.
void AlphaRoach::Describe(TypeBuilder<AlphaRoach>& type) {
  type.Base<RoachBehaviour>()
      .Field("_rageChance", &AlphaRoach::_rageChance)
      .Field("_distanceToRam", &AlphaRoach::_distanceToRam)
      .Field("_ramRate", &AlphaRoach::_ramRate)
      .Field("_checkObstacleDistance", &AlphaRoach::_checkObstacleDistance)
      .Field("_recoilStrength", &AlphaRoach::_recoilStrength)
      .Field("_ramObstacleMask", &AlphaRoach::_ramObstacleMask)
      .Field("_ramMovementFX", &AlphaRoach::_ramMovementFX)
      .Field("_obstacleHitFX", &AlphaRoach::_obstacleHitFX)
      .Field("_idleState", &AlphaRoach::_idleState)
      .Field("_chasingState", &AlphaRoach::_chasingState)
      .Field("_attackingState", &AlphaRoach::_attackingState)
      .Field("_preparingState", &AlphaRoach::_preparingState)
      .Field("_ramState", &AlphaRoach::_ramState)
      .Field("_obstacleHitState", &AlphaRoach::_obstacleHitState)
      .Field("_retreatingState", &AlphaRoach::_retreatingState)
      .Field("_circlingState", &AlphaRoach::_circlingState)
      .Field("_rageState", &AlphaRoach::_rageState)
      .Field("_ramAttackState", &AlphaRoach::_ramAttackState)
      .Field("_idleSound", &AlphaRoach::_idleSound)
      .Field("_attackSound", &AlphaRoach::_attackSound)
      .Field("_groundAttackSound", &AlphaRoach::_groundAttackSound)
      .Field("_runSound", &AlphaRoach::_runSound)
      .Field("_rageSound", &AlphaRoach::_rageSound);
}
