#include "game/enemies/EnemyTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/enemies/AlphaRoach.h"
#include "game/enemies/MomBehaviour.h"
#include "game/enemies/TeenRoachBehaviour.h"
#include "game/enemies/TestRoachBehaviour.h"

void RegisterEnemyTypes(engine::TypeRegistry& registry) {
  registry.Add<RoachBehaviour>("RoachBehaviour");
  registry.Add<TestRoachBehaviour>("TestRoachBehaviour");
  registry.Add<TeenRoachBehaviour>("TeenRoachBehaviour");
  registry.Add<AlphaRoach>("AlphaRoach");
  registry.Add<MomBehaviour>("MomBehaviour");
}
