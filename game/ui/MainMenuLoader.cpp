/*
 * Tries the scene loader first and the world's own scene manager second; with neither it only logs
 * a warning, and the caller gets no sign that the scene stays.
 */
#include "game/ui/MainMenuLoader.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/delivery/SceneLoader.h"
#include "game/flow/LevelManager.h"

void MainMenuLoader::LoadMainMenu(engine::World& world) {
  if (SceneLoader* loader = SceneLoader::Instance()) {
    loader->LoadMainMenu();
  } else if (engine::SceneManager* scenes = world.GetSystem<engine::SceneManager>()) {
    scenes->LoadSceneAsync(LevelManager::MainMenuScene);
  } else {
    engine::Log::Warning("MainMenuLoader: no scene manager to open the main menu with");
  }
}
