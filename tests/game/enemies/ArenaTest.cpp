// The shipped arena, loaded by key as the game loads scenes: roaches from its pools hunt its
// stationary humans.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/SceneManager.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshSourceCollector.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameTypes.h"
#include "game/actors/EntityStats.h"
#include "game/actors/HumanBehaviour.h"
#include "game/core/GameConstants.h"
#include "game/core/ObjectPooler.h"
#include "game/enemies/RoachBehaviour.h"
#include "tests/support/GameContentFixture.h"

namespace {

using engine::Vector3;

// Follows one run from scene load through navigation mesh and pools to a 20 s hunt, each stage
// needing the one before it.
TEST(ArenaTest, LoadsByKeyAndTheRoachesOfItsPoolsHuntItsHumans) {
  engine::testing::GameContentFixture content(RegisterGameTypes);
  for (const char* folder : {"scenes", "templates", "assets"}) content.LinkShipped(folder);
  engine::World& world = content.world.world();
  // Capturing starts before the scene loads, so lines logged during loading count at the end as
  // well as those from the hunt.
  engine::LogCapture log;
  auto& scenes = world.AddSystem<engine::SceneManager>(world, *content.assets, content.project);
  const engine::AsyncOperationPtr load = scenes.LoadSceneAsync("arena");
  content.world.Step(2);
  ASSERT_TRUE(load->IsDone());
  ASSERT_EQ(scenes.ActiveSceneName(), "Arena");
  // The mesh is built from what stands in the world, so this has to follow the finished load;
  // before it there would be no floor or obstacles to collect.
  auto& navigation = world.AddSystem<engine::NavigationSystem>();
  ASSERT_EQ(
      navigation.LoadMesh(engine::CollectNavMeshSource(world, content.project.navigation.sourceLayerMask, "arena"),
                          content.project.navigation),
      engine::NavMeshLoadResult::Built);

  std::vector<HumanBehaviour*> humans;
  world.FindObjectsOfType(humans);
  int obstacles = 0;
  // The trailing space in the prefix keeps a parent named "Obstacles" out of the count.
  for (const auto& object : world.Objects()) obstacles += object->Name().starts_with("Obstacle ") ? 1 : 0;
  EXPECT_EQ(humans.size(), 9u);
  EXPECT_EQ(obstacles, 30);
  ObjectPooler* pooler = ObjectPooler::Instance();
  ASSERT_NE(pooler, nullptr);
  content.world.Step();  // the pools fill before the pooler's first frame

  // Ten roaches of each kind but one alpha, spread over the floor.
  engine::PhysicsWorld* physics = world.GetSystem<engine::PhysicsWorld>();
  const std::uint32_t solid = engine::LayerMask::MaskOf(GameConstants::SolidLayerIndex);
  std::vector<RoachBehaviour*> roaches;
  for (const auto& [tag, count] : {std::pair{"Roach", 10}, std::pair{"Teen Roach", 10}, std::pair{"Alpha Roach", 1}}) {
    ASSERT_TRUE(pooler->ContainsTag(tag)) << tag;
    for (int i = 0; i < count; ++i) {
      Vector3 spot;
      // Draws again until the spot is clear of solids. The sphere's centre is 1 m up and its
      // radius 0.9 m, so it ends 0.1 m above the floor and the floor itself rules out no spot.
      do {  // on the open floor
        spot = {engine::Random::Range(-45.0f, 45.0f), 0.0f, engine::Random::Range(-45.0f, 45.0f)};
      } while (physics->CheckSphere(spot + Vector3(0, 1, 0), 0.9f, solid));
      engine::GameObject* roach = pooler->SpawnObjectFromPool(tag, spot, engine::QuaternionIdentity);
      ASSERT_NE(roach, nullptr);
      roaches.push_back(roach->GetComponent<RoachBehaviour>());
    }
  }
  content.world.StepSeconds(20.0f);

  float damage = 0.0f;
  // Health lost is summed over all nine humans, so one bitten human is enough, whichever it is.
  for (const HumanBehaviour* human : humans) damage += human->Stats()->MaxHealth() - human->Stats()->CurrentHealth();
  int exploded = 0;
  for (const RoachBehaviour* roach : roaches) exploded += roach->Stats()->IsDead() ? 1 : 0;
  EXPECT_GT(damage, 0.0f);
  EXPECT_EQ(exploded, 10) << "every young roach has blown itself up";
  // Any captured line fails the test, and each is reported with its own text.
  for (const engine::LogLine& line : log.Lines()) ADD_FAILURE() << line.message;
}

}  // namespace
