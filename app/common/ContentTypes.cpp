/*
 * Fills one registry with the engine's types first and then the game's, so content can name either
 * kind.
 */
#include "app/common/ContentTypes.h"

#include "engine/EngineTypes.h"
#include "game/GameTypes.h"

namespace app {

void RegisterContentTypes(engine::TypeRegistry& registry) {
  engine::RegisterEngineTypes(registry);
  RegisterGameTypes(registry);
}

}  // namespace app
