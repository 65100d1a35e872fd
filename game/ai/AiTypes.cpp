/*
 * Enters the AI state classes of roaches, alphas, allies and rangers in the type registry, so that
 * content can create them by name. Each class is added under its own name without the namespace,
 * and the registry passed in is the only thing changed.
 */
#include "game/ai/AiTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/ai/AllyAttackState.h"
#include "game/ai/AllyChasingState.h"
#include "game/ai/AllyIdleState.h"
#include "game/ai/AllyMoveCheckPointState.h"
#include "game/ai/AllyMoveToPlayerState.h"
#include "game/ai/AllyRetreatPlayerState.h"
#include "game/ai/AlphaChasingState.h"
#include "game/ai/AlphaObstacleHitState.h"
#include "game/ai/AlphaRamAttackState.h"
#include "game/ai/AlphaRamPreparingState.h"
#include "game/ai/AlphaRamState.h"
#include "game/ai/AlphaRetreatingState.h"
#include "game/ai/RangerAttackState.h"
#include "game/ai/RangerChasingState.h"
#include "game/ai/RangerCombatStandingState.h"
#include "game/ai/RangerMoveToPlayerState.h"
#include "game/ai/RoachAttackState.h"
#include "game/ai/RoachChasingState.h"
#include "game/ai/RoachCirclingState.h"
#include "game/ai/RoachIdleState.h"
#include "game/ai/RoachRageState.h"
#include "game/ai/RoachRetreatingState.h"
#include "game/ai/TeenRoachAttackState.h"
#include "game/ai/TeenRoachChasingState.h"

// A new state that content should name needs its include above and a line here. Renaming a string
// breaks the content that uses it, even if the class keeps its name.
void RegisterAiTypes(engine::TypeRegistry& registry) {
  // The base that the ally states name in their Describe, including those that derive from
  // InterruptedState, which has no entry of its own.
  registry.Add<AI::State>("State");
  registry.Add<AI::RoachIdleState>("RoachIdleState");
  registry.Add<AI::RoachChasingState>("RoachChasingState");
  registry.Add<AI::TeenRoachChasingState>("TeenRoachChasingState");
  registry.Add<AI::AlphaChasingState>("AlphaChasingState");
  registry.Add<AI::RoachAttackState>("RoachAttackState");
  registry.Add<AI::TeenRoachAttackState>("TeenRoachAttackState");
  registry.Add<AI::RoachRetreatingState>("RoachRetreatingState");
  registry.Add<AI::AlphaRetreatingState>("AlphaRetreatingState");
  registry.Add<AI::RoachCirclingState>("RoachCirclingState");
  registry.Add<AI::RoachRageState>("RoachRageState");
  registry.Add<AI::AlphaRamPreparingState>("AlphaRamPreparingState");
  registry.Add<AI::AlphaRamState>("AlphaRamState");
  registry.Add<AI::AlphaObstacleHitState>("AlphaObstacleHitState");
  registry.Add<AI::AlphaRamAttackState>("AlphaRamAttackState");
  registry.Add<AI::AllyIdleState>("AllyIdleState");
  registry.Add<AI::AllyRetreatPlayerState>("AllyRetreatPlayerState");
  registry.Add<AI::AllyMoveCheckPointState>("AllyMoveCheckPointState");
  registry.Add<AI::AllyMoveToPlayerState>("AllyMoveToPlayerState");
  registry.Add<AI::RangerMoveToPlayerState>("RangerMoveToPlayerState");
  registry.Add<AI::AllyChasingState>("AllyChasingState");
  registry.Add<AI::RangerChasingState>("RangerChasingState");
  // The registered name isn't the one used for transitions: this class answers to "AttackState" in
  // Name(), and ChangeState is given that.
  registry.Add<AI::AllyAttackState>("AllyAttackState");
  registry.Add<AI::RangerAttackState>("RangerAttackState");
  registry.Add<AI::RangerCombatStandingState>("RangerCombatStandingState");
}
