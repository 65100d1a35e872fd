#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/core/ObjectPooler.h"
#include "game/enemies/MomBehaviour.h"
#include "tests/game/LevelScene.h"

using namespace engine;

namespace leveltest {
namespace {

// A mother 10 m ahead of the player, turned to face the player, giving birth every 2 s within
// 5 m at a point 2 m in front of her.
std::string MotherScene(const std::string& extra = "") {
  return std::string(PoolerObject) + "," + PlayerObject + R"(,
    { "name": "Mother", "layer": "Enemy", "position": [0, 0, 10], "rotation": [0, 180, 0], "components": [
      { "type": "EntityStats", "_type": "Enemy", "_maxHealth": 100 },
      { "type": "MomBehaviour", "_spawnRate": 2, "_startSpawnRange": 5, "_spawnPoint": "birth",
        "_childTemplate": "templates/mob.json")" + extra + R"( } ],
      "children": [ { "id": "birth", "name": "Birth point", "position": [0, 0, 2] } ] })";
}

constexpr float Frame = engine::testing::TestWorld::FrameSeconds;

TEST(MomBehaviourTest, TheFirstChildComesAtOnceThenOneEveryRateOfTimeInRange) {
  LevelScene level;
  level.Build(MotherScene());
  Transform& player = level.Named("Player").transform();
  level.Step();
  EXPECT_EQ(ObjectPooler::Instance()->GetPooledObjectsCount("Mob"), 5);
  level.StepSeconds(3.0f);
  EXPECT_EQ(level.Spawns("Mob"), 0) << "the player is 10 m away";

  player.SetPosition({0, 0, 6});
  level.Step();
  ASSERT_EQ(level.Spawns("Mob"), 1);
  const GameObject& child = *ObjectPooler::Instance()->GetPooledObjects("Mob")->back();
  EXPECT_NEAR(child.transform().Position().z, 8.0f, 1e-4f);
  EXPECT_NEAR(child.transform().EulerAngles().y, 180.0f, 1e-3f) << "turned as the mother";

  level.StepSeconds(2.0f - 2 * Frame);
  EXPECT_EQ(level.Spawns("Mob"), 1);
  level.Step(3);  // a float sum of frame times may need one frame more
  EXPECT_EQ(level.Spawns("Mob"), 2);

  // One second in range, then away: the count waits for the player to come back.
  level.StepSeconds(1.0f);
  player.SetPosition({0, 0, 0});
  level.StepSeconds(4.0f);
  player.SetPosition({0, 0, 6});
  level.StepSeconds(1.0f - 2 * Frame);
  EXPECT_EQ(level.Spawns("Mob"), 2);
  level.Step(3);
  EXPECT_EQ(level.Spawns("Mob"), 3);
}

TEST(MomBehaviourTest, NoBirthWithoutTargetSearchOrAfterDeath) {
  {
    LevelScene level;
    level.Build(MotherScene(R"(, "CanFindTarget": false)"));
    level.Named("Player").transform().SetPosition({0, 0, 9});
    level.StepSeconds(5.0f);
    EXPECT_EQ(level.Spawns("Mob"), 0);
  }
  {
    LevelScene level;
    level.Build(MotherScene());
    level.Step();
    LevelScene::Kill(level.Named("Mother"));
    level.Named("Player").transform().SetPosition({0, 0, 9});
    level.StepSeconds(5.0f);
    EXPECT_EQ(level.Spawns("Mob"), 0);
  }
}

}  // namespace
}  // namespace leveltest
