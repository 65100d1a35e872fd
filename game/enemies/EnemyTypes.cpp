/*
 * Binds the enemy classes to the names by which content asks for them.
 */
#include "game/enemies/EnemyTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/enemies/AlphaRoach.h"
#include "game/enemies/CorkBehaviour.h"
#include "game/enemies/HeadCrabBehaviour.h"
#include "game/enemies/HeadCrabStats.h"
#include "game/enemies/MomBehaviour.h"
#include "game/enemies/TeenRoachBehaviour.h"
#include "game/enemies/TestRoachBehaviour.h"

void RegisterEnemyTypes(engine::TypeRegistry& registry) {
  // The strings are what authored content refers to. If a class is renamed, its string should stay
  // as it is, or content that uses the old name no longer finds the type.
  registry.Add<RoachBehaviour>("RoachBehaviour");
  registry.Add<TestRoachBehaviour>("TestRoachBehaviour");
  registry.Add<TeenRoachBehaviour>("TeenRoachBehaviour");
  registry.Add<AlphaRoach>("AlphaRoach");
  registry.Add<MomBehaviour>("MomBehaviour");
  registry.Add<HeadCrabBehaviour>("HeadCrabBehaviour");
  registry.Add<HeadCrabStats>("HeadCrabStats");
  registry.Add<CorkBehaviour>("CorkBehaviour");
}
