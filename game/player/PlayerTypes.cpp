#include "game/player/PlayerTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/player/PlayerAimBehaviour.h"
#include "game/player/PlayerBehaviour.h"

void RegisterPlayerTypes(engine::TypeRegistry& registry) {
  registry.Add<PlayerBehaviour>("PlayerBehaviour");
  registry.Add<PlayerAimBehaviour>("PlayerAimBehaviour");
}
