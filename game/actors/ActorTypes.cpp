/*
 * Registers the actor components under the names content uses for them, as one step of
 * RegisterGameTypes. Class and string are paired by hand, so changing a string cuts off content
 * that still uses the old name.
 */
#include "game/actors/ActorTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/actors/BlockCombat.h"
#include "game/actors/CombatEnemyGroup.h"
#include "game/actors/ControllerPhysics.h"
#include "game/actors/EnemyBehaviour.h"
#include "game/actors/EntityBehaviour.h"
#include "game/actors/EntityCombatBlocker.h"
#include "game/actors/EntityMover.h"
#include "game/actors/EntityPathfinder.h"
#include "game/actors/EntityStats.h"
#include "game/actors/HumanBehaviour.h"
#include "game/actors/ImmortalPlayerStats.h"

void RegisterActorTypes(engine::TypeRegistry& registry) {
  registry.Add<EntityStats>("EntityStats");
  registry.Add<ImmortalPlayerStats>("ImmortalPlayerStats");
  registry.Add<EntityBehaviour>("EntityBehaviour");
  // Added ahead of EnemyBehaviour, whose Describe names this class as its base.
  registry.Add<EntityPathfinder>("EntityPathfinder");
  registry.Add<ControllerPhysics>("ControllerPhysics");
  registry.Add<HumanBehaviour>("HumanBehaviour");
  registry.Add<EnemyBehaviour>("EnemyBehaviour");
  registry.Add<EntityMover>("EntityMover");
  registry.Add<EntityCombatBlocker>("EntityCombatBlocker");
  registry.Add<BlockCombat>("BlockCombat");
  registry.Add<CombatEnemyGroup>("CombatEnemyGroup");
}
