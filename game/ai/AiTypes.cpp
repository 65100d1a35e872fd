#include "game/ai/AiTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/ai/AlphaChasingState.h"
#include "game/ai/AlphaObstacleHitState.h"
#include "game/ai/AlphaRamAttackState.h"
#include "game/ai/AlphaRamPreparingState.h"
#include "game/ai/AlphaRamState.h"
#include "game/ai/AlphaRetreatingState.h"
#include "game/ai/RoachAttackState.h"
#include "game/ai/RoachChasingState.h"
#include "game/ai/RoachCirclingState.h"
#include "game/ai/RoachIdleState.h"
#include "game/ai/RoachRageState.h"
#include "game/ai/RoachRetreatingState.h"
#include "game/ai/TeenRoachAttackState.h"
#include "game/ai/TeenRoachChasingState.h"

void RegisterAiTypes(engine::TypeRegistry& registry) {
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
}
