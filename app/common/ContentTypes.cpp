#include "app/common/ContentTypes.h"

#include "engine/EngineTypes.h"
#include "game/actors/ActorTypes.h"
#include "game/core/CoreTypes.h"

namespace app {

void RegisterContentTypes(engine::TypeRegistry& registry) {
  engine::RegisterEngineTypes(registry);
  RegisterCoreTypes(registry);
  RegisterActorTypes(registry);
}

}  // namespace app
