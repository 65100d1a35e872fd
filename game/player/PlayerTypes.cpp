/*
 * Ties each player component class to the string content uses for it, all in one call on the
 * registry it is given.
 */
#include "game/player/PlayerTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/player/PlayerAimBehaviour.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerInput.h"
#include "game/player/PlayerMainMenuBehaviour.h"
#include "game/player/PlayerVisionCamera.h"
#include "game/player/PlayerWeaponChanger.h"

void RegisterPlayerTypes(engine::TypeRegistry& registry) {
  // The string is independent of the C++ name: renaming a class must leave it alone, or content
  // naming it no longer matches.
  registry.Add<PlayerInput>("PlayerInput");
  registry.Add<PlayerBehaviour>("PlayerBehaviour");
  registry.Add<PlayerAimBehaviour>("PlayerAimBehaviour");
  registry.Add<PlayerMainMenuBehaviour>("PlayerMainMenuBehaviour");
  registry.Add<PlayerWeaponChanger>("PlayerWeaponChanger");
  registry.Add<PlayerVisionCamera>("PlayerVisionCamera");
}
