// The shipped level scenes, played as far as the level's own parts go: their pools, spawners,
// triggers and goal are wired to each other and to the level manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/ProjectSettingsLoader.h"
#include "engine/content/SceneManager.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameTypes.h"
#include "game/actors/EntityStats.h"
#include "game/core/GameConstants.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelDataManager.h"
#include "game/flow/LevelManager.h"
#include "game/player/PlayerAimBehaviour.h"
#include "game/player/PlayerBehaviour.h"
#include "tests/game/GameStateTest.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Each test gets its own world, run with the shipped project settings, layers and physics instead
// of made-up ones. The project, registry and assets are declared before the world so that they are
// destroyed after it, since the scene manager was handed the assets and the project.
class ShippedLevelsTest : public GameStateTest {
 protected:
  ShippedLevelsTest() {
    GameContent::SetFolder(DUSTLINE_CONTENT_ROOT);
    ContentErrors errors;
    // Loaded first, because the layer table, the asset database and the physics world below all
    // take project.layers. A failure is recorded with EXPECT, as ASSERT cannot return from a
    // constructor.
    ProjectSettingsLoader::Load(std::string(DUSTLINE_CONTENT_ROOT) + "/project.json", project, errors);
    EXPECT_TRUE(errors.Empty());
    LayerMask::SetLayerSettings(project.layers);
    RegisterEngineTypes(registry);
    RegisterGameTypes(registry);
    assets = std::make_unique<AssetDatabase>(registry, DUSTLINE_CONTENT_ROOT, project.layers);
    world->AddSystem<PhysicsWorld>(project.layers, project.physics);
    scenes = &world->AddSystem<SceneManager>(world.world(), *assets, project);
  }
  // The content folder is set through a static call, so it is put back for the tests that follow.
  ~ShippedLevelsTest() override { GameContent::ResetFolder(); }

  // Opens the level with a player who cannot die at its start, and starts the run.
  LevelManager& Play(const std::string& key) {
    const AsyncOperationPtr load = scenes->LoadSceneAsync(key);
    // Loading gets at most five frames. A load still running after that shows up as a wrong scene
    // name below and does not hang the test.
    for (int frame = 0; frame < 5 && !load->IsDone(); ++frame) world.Step();
    EXPECT_EQ(scenes->ActiveSceneName(), project.FindScene(key)->name);
    {
      World::ActivationBatch batch(world.world());
      player = &world.Create("Player");
      player->SetLayer(GameConstants::AllyLayerIndex);
      player->AddComponent<CharacterController>();
      auto& stats = player->AddComponent<EntityStats>();
      stats.SetMaxHealth(1e9f);
      player->AddComponent<PlayerAimBehaviour>();
      player->AddComponent<PlayerBehaviour>();
    }
    world.Step();
    LevelManager* manager = LevelManager::Instance();
    EXPECT_NE(manager, nullptr);
    manager->StartLevel();
    return *manager;
  }

  void MovePlayer(const Vector3& position, float seconds) {
    // The player is placed, not walked, so triggers lying between two positions are not entered.
    // The steps that follow let physics and timers act on the new place.
    player->transform().SetPosition(position);
    world.StepSeconds(seconds);
  }
  // Objects of that name active in the scene.
  int Active(const std::string& name) {
    int count = 0;
    // The bool adds 1 or 0. An object under a switched-off parent does not count, even when its
    // own switch is on.
    for (const auto& object : world->Objects()) count += object->Name() == name && object->ActiveInHierarchy();
    return count;
  }
  static int Errors(const LogCapture& log) {
    int errors = 0;
    for (const LogLine& line : log.Lines()) errors += line.level == LogLevel::Error;
    return errors;
  }

  ProjectSettings project;
  TypeRegistry registry;
  std::unique_ptr<AssetDatabase> assets;
  engine::testing::TestWorld world;
  SceneManager* scenes = nullptr;
  GameObject* player = nullptr;
};

TEST_F(ShippedLevelsTest, DesertOneSpawnsAlongTheCanyonAndIsWonWithTheMother) {
  LogCapture log;
  GameManager::Initialize();
  GameManager::LevelDataManager()->CurrentLevelIndex = 2;
  LevelManager& manager = Play("desert_1");
  EXPECT_EQ(Active("Roach"), 0) << "the pools wait switched off";

  // Two seconds hold one interval of 1.5 s but not a second one, which would need 3 s, so exactly
  // one roach is expected.
  MovePlayer({0, 0, 27}, 2.0f);
  EXPECT_EQ(Active("Roach"), 1) << "the first single spawner, 1.5 s in";
  MovePlayer({0, 0, 88}, 8.5f);
  EXPECT_GE(Active("Roach"), 5) << "the mother's children and a group at her feet";
  EXPECT_EQ(manager.LevelProgress(), 0.0f);

  // No step follows the attack, so the win has to be registered within the call itself.
  world->Find("Mother")->GetComponent<EntityStats>()->TakeDamage(AttackInfo(0, nullptr, true));
  EXPECT_TRUE(manager.LevelFinished());
  EXPECT_EQ(GameManager::LevelDataManager()->CurrentLevelIndex, 3);
  // The message is built only on failure, so front() is not called on an empty log when all went
  // well. It prints the first line captured, which need not be the error.
  EXPECT_EQ(Errors(log), 0) << log.Lines().front().message;
}

TEST_F(ShippedLevelsTest, DesertTwoReleasesItsWavesOnTheWayAndIsWonAtTheHelicopter) {
  LogCapture log;
  GameManager::Initialize();
  GameManager::LevelDataManager()->CurrentLevelIndex = 3;
  LevelManager& manager = Play("desert_2");
  EXPECT_EQ(Active("First street 1"), 0);

  MovePlayer({0, 0, 25}, 0.5f);
  EXPECT_EQ(Active("First street 1") + Active("First street 2") + Active("First street 3"), 3);
  MovePlayer({18, 0, 68}, 0.5f);
  EXPECT_EQ(Active("Back alley 1"), 1);
  EXPECT_EQ(Active("Back alley trigger"), 0) << "works once, then switches itself off";
  EXPECT_FALSE(manager.LevelFinished());

  MovePlayer({1, 0, 97}, 0.5f);
  EXPECT_TRUE(manager.LevelFinished());
  EXPECT_EQ(manager.LevelProgress(), 1.0f);
  EXPECT_EQ(GameManager::LevelDataManager()->CurrentLevelIndex, 4);
  EXPECT_EQ(Errors(log), 0) << log.Lines().front().message;
}

// A rig that lacks a part its controller moves only warns at run time, so every character of
// every shipped level, pooled ones included, is checked here once.
TEST_F(ShippedLevelsTest, EveryCharacterHasThePartsItsAnimationMoves) {
  for (const char* key : {"desert_1", "desert_2", "desert_3", "forest_2", "forest_3"}) {
    SCOPED_TRACE(key);
    // A fresh capture for each level keeps a warning from one scene out of the count of the next,
    // and the trace names the level concerned.
    LogCapture log;
    GameManager::Initialize();
    Play(key);
    world.StepSeconds(1.0f);
    EXPECT_EQ(log.Count("moves a part"), 0);
  }
}

}  // namespace
