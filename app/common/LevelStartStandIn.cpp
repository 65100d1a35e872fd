/*
 * Polls the level manager on every update from an object kept across scene loads, so levels opened
 * later are started too.
 */
#include "app/common/LevelStartStandIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/flow/LevelManager.h"

namespace app {

LevelStartStandIn& LevelStartStandIn::Of(engine::World& world) {
  if (LevelStartStandIn* standIn = world.FindObjectOfType<LevelStartStandIn>(true)) return *standIn;
  engine::GameObject& host = world.CreateGameObject("Level Start Stand-In");
  world.DontDestroyOnLoad(host);
  return host.AddComponent<LevelStartStandIn>();
}

void LevelStartStandIn::StartOpenLevel() {
  if (LevelManager* level = LevelManager::Instance(); level && !level->LevelStarted()) level->StartLevel();
}

}  // namespace app
