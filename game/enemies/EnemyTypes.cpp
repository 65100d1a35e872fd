#include "game/enemies/EnemyTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/enemies/AlphaRoach.h"
#include "game/enemies/BurialBehaviour.h"
#include "game/enemies/CannibalBehaviour.h"
#include "game/enemies/ChildCannibalBehaviour.h"
#include "game/enemies/CorkBehaviour.h"
#include "game/enemies/GettingUpEnemyBehaviour.h"
#include "game/enemies/HeadCrabBehaviour.h"
#include "game/enemies/HeadCrabStats.h"
#include "game/enemies/MomBehaviour.h"
#include "game/enemies/SpawnedEnemyBehaviour.h"
#include "game/enemies/TeenRoachBehaviour.h"
#include "game/enemies/TestEnemyBehaviour.h"
#include "game/enemies/TestRoachBehaviour.h"
#include "game/enemies/TransformedEnemyBehaviour.h"
#include "game/enemies/TriggerableCannibalBehaviour.h"

void RegisterEnemyTypes(engine::TypeRegistry& registry) {
  registry.Add<RoachBehaviour>("RoachBehaviour");
  registry.Add<TestRoachBehaviour>("TestRoachBehaviour");
  registry.Add<TeenRoachBehaviour>("TeenRoachBehaviour");
  registry.Add<AlphaRoach>("AlphaRoach");
  registry.Add<MomBehaviour>("MomBehaviour");
  registry.Add<HeadCrabBehaviour>("HeadCrabBehaviour");
  registry.Add<HeadCrabStats>("HeadCrabStats");
  registry.Add<CorkBehaviour>("CorkBehaviour");
  registry.Add<CannibalBehaviour>("CannibalBehaviour");
  registry.Add<TestEnemyBehaviour>("TestEnemyBehaviour");
  registry.Add<SpawnedEnemyBehaviour>("SpawnedEnemyBehaviour");
  registry.Add<TriggerableCannibalBehaviour>("TriggerableCannibalBehaviour");
  registry.Add<TransformedEnemyBehaviour>("TransformedEnemyBehaviour");
  registry.Add<ChildCannibalBehaviour>("ChildCannibalBehaviour");
  registry.Add<GettingUpEnemyBehaviour>("GettingUpEnemyBehaviour");
  registry.Add<BurialBehaviour>("BurialBehaviour");
}
