#include "game/enemies/RoachBehaviour.h"

#include <limits>

#include "engine/animation/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/actors/EntityStats.h"
#include "game/ai/State.h"
#include "game/audio/AudioController.h"
#include "game/core/GameConstants.h"
#include "game/flow/LevelManager.h"
#include "game/player/PlayerBehaviour.h"

using namespace engine;

const int RoachBehaviour::RageTriggerParam = Animator::StringToHash("Rage");

void RoachBehaviour::Awake() {
  EnemyBehaviour::Awake();
  _authoredAvoiding = EnableAvoiding;
}

void RoachBehaviour::Update() {
  EnemyBehaviour::Update();
  const float deltaTime = Time().DeltaTime();
  _scanWatch.Tick(deltaTime);
  _attackWatch.Tick(deltaTime);
  if (CanAct()) _stateMachine.LogicUpdate();
}

void RoachBehaviour::FixedUpdate() {
  if (CanAct()) _stateMachine.PhysicsUpdate();
}

void RoachBehaviour::LateUpdate() {
  if (CanAct()) _stateMachine.TransitionUpdate();
}

bool RoachBehaviour::CanAct() const {
  return LevelManager::ActorsMayAct() && _stats && !_stats->IsDead() && _stateMachine.CurrentState();
}

float RoachBehaviour::DistanceToTarget() const {
  const EntityBehaviour* target = Target();
  return target ? Distance(transform().Position(), target->transform().Position())
                : std::numeric_limits<float>::infinity();
}

void RoachBehaviour::HurtAround(const Vector3& centre, float radius) {
  // Copied first: a victim's death may lead other code to search with this roach's buffer.
  const std::vector<EntityBehaviour*> victims = FindAround(centre, radius, GameConstants::AllyMask());
  for (EntityBehaviour* victim : victims) victim->TakeDamage(AttackInfo(_damage, this, false));
}

void RoachBehaviour::ReportMissingState(const char* field) const {
  Log::Error("Roach '", gameObject().Name(), "': ", field, " is null; using a state with the default settings");
}

void RoachBehaviour::UpdateTarget() {
  SetTarget(GetHuman(_chasingRadius));
  const EntityBehaviour* target = Target();
  if (target && PathfindingTarget() != &target->transform()) SetPathfindingTarget(&target->transform());
}

void RoachBehaviour::StartAttack(float deley) {
  SetAnimatorTrigger(ShootTriggerParam);
  OnAttackStarted.Invoke();
  StartRoutine(ApplyDamageDeleyed(deley));
}

Routine RoachBehaviour::ApplyDamageDeleyed(float deley) {
  co_await WaitForSeconds(deley);
  CustomAttack();
}

void RoachBehaviour::TriggerRage() {
  SetAnimatorTrigger(RageTriggerParam);
  OnRageAction.Invoke();
}

void RoachBehaviour::ProcessDeath() {
  EnemyBehaviour::ProcessDeath();
  if (AI::State* state = _stateMachine.CurrentState()) state->Exit();
  const int deathNumber = Random::Range(0, 2);
  if (!_animator) return;
  _animator->SetTrigger(OnDeadTriggerParam);
  _animator->SetFloat(DeathNumberParam, static_cast<float>(deathNumber));
  _animator->SetBool(IsDeadParam, true);
  _animator->SetFloat(VelocityMagnitudeParam, 0.0f);
}

void RoachBehaviour::OnObjectSpawn() {
  // The ring may take a roach back in the middle of its fight. Death has already left the state
  // of a dead one; a living one leaves it now, so nothing of it (a ram's layer and flag) carries
  // over into the new life.
  if (AI::State* state = _stateMachine.CurrentState(); state && _stats && !_stats->IsDead()) state->Exit();
  _scanWatch.Reset();
  _attackWatch.Reset();
  if (_stats) _stats->ResetHealth();
  ResetPathfinding();
  PlayerBehaviour* player = Player();
  SetTarget(player);
  if (player) SetPathfindingTarget(&player->transform());
  _taskManager = ::TaskManager{};
  // Set last, as no state's exit can be relied on for it: the young roach's attack switches
  // avoidance off and ends in death without an exit of its own, and a rage rolled by the target
  // set above switches it off in a state the kinds' restart at idle then leaves without an exit.
  EnableAvoiding = _authoredAvoiding;
}

void RoachBehaviour::BuildMachine(std::unique_ptr<AI::RoachRetreatingGroup> retreatingGroup, AI::State& idle,
                                  AI::State& chasing, AI::State& attack, AI::State& retreating, AI::State& circling,
                                  AI::State& rage) {
  _nonCombatGroup = std::make_unique<AI::RoachNonCombatGroup>();
  _combatGroup = std::make_unique<AI::RoachCombatGroup>();
  _retreatingGroup = std::move(retreatingGroup);
  AddState(idle, _nonCombatGroup.get());
  AddState(chasing, _combatGroup.get());
  AddState(attack, _combatGroup.get());
  AddState(retreating, _retreatingGroup.get());
  AddState(circling, _retreatingGroup.get());
  AddState(rage, nullptr);
  _nonCombatGroup->Initialize(&_stateMachine, this, &idle);
  _combatGroup->Initialize(&_stateMachine, this, &chasing);
  _retreatingGroup->Initialize(&_stateMachine, this, &retreating);
  _stateMachine.Initialize(&idle);
}

void RoachBehaviour::AddState(AI::State& state, AI::StateGroup* group) {
  state.Initialize(this, &_stateMachine, group);
  _stateMachine.AddState(&state);
}

void RoachBehaviour::RollRage(float chance, AI::State& rage) {
  if (Random::Range(0.0f, 100.0f) < chance) _stateMachine.ChangeState(&rage);
}

void RoachBehaviour::Describe(TypeBuilder<RoachBehaviour>& type) {
  type.Base<EnemyBehaviour>()
      .Field("_attackRadius", &RoachBehaviour::_attackRadius)
      .Field("_attackRate", &RoachBehaviour::_attackRate)
      .Field("_damage", &RoachBehaviour::_damage)
      .Field("_chasingRadius", &RoachBehaviour::_chasingRadius)
      .Field("_safeRadius", &RoachBehaviour::_safeRadius);
}
