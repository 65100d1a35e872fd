/*
 * Backs the ally away from the player for a random time while it keeps facing the player. Entry
 * draws the time, updates tick it and move the ally, and the transition returns to idle when it
 * runs out.
 */
#include "game/ai/AllyRetreatPlayerState.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/ai/StateMachine.h"
#include "game/allies/BaseAllyBehaviour.h"
#include "game/core/TransformExtensions.h"
#include "game/player/PlayerBehaviour.h"

namespace AI {

BaseAllyBehaviour& AllyRetreatPlayerState::Ally() const { return EntityAs<BaseAllyBehaviour>(); }

void AllyRetreatPlayerState::Enter() {
  // x is the shortest retreat and y the longest, in seconds.
  _time = engine::Random::Range(_retreatTime.x, _retreatTime.y);
  _retreatingTimer = MyTimer(_time);
  Ally().EnableAvoiding = true;
}

void AllyRetreatPlayerState::LogicUpdate() {
  BaseAllyBehaviour& ally = Ally();
  const float deltaTime = ally.Time().DeltaTime();
  _retreatingTimer.Tick(deltaTime);
  const engine::Vector3 player = ally.Player()->transform().Position();
  // With the ally at x = 1 and the player at x = 3, the direction to the player is +x, so the ally
  // moves along -x.
  ally.MoveInDirection(-engine::Normalize(player - ally.transform().Position()), _retreatingSpeed);
  TransformExtensions::LookToTarget(ally.transform(), player, _rotationSpeed * deltaTime);
}

void AllyRetreatPlayerState::Transition() {
  Group()->CheckConditions();
  if (_retreatingTimer.Finished()) StateMachine()->ChangeState(AllyNonCombatGroup::IdleState);
}

// Undoes the switch made in Enter.
void AllyRetreatPlayerState::Exit() { Ally().EnableAvoiding = false; }

void AllyRetreatPlayerState::Describe(engine::TypeBuilder<AllyRetreatPlayerState>& type) {
  type.Base<State>()
      .Field("_retreatTime", &AllyRetreatPlayerState::_retreatTime)
      .Field("_retreatingSpeed", &AllyRetreatPlayerState::_retreatingSpeed)
      .Field("_rotationSpeed", &AllyRetreatPlayerState::_rotationSpeed);
}

}  // namespace AI
