/*
 * Drives the single and the group mob spawner through small scenes written as JSON and checks
 * when, where and how many copies they release. The player starts inside the spawner's box, so
 * stepping alone moves a test on: the first step fills the pool and further steps run the timer.
 * Copies leave the shared ObjectPooler ring at the front and rejoin it at the back, which is how
 * the tests know which copy was used. Deaths are caused directly with LevelScene::Kill and free
 * places in the spawner's count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/core/ObjectPooler.h"
#include "game/level/GroupMobSpawnerTrigger.h"
#include "game/level/MobSpawnerTrigger.h"
#include "game/player/PlayerAimBehaviour.h"
#include "tests/game/LevelScene.h"

using namespace engine;

namespace leveltest {
namespace {

// A host actor, a spawn point 5 m ahead and a spawner whose 10 m box holds the player at the
// origin; `spawner` is the spawner component's JSON, completed with the host, template and point.
std::string SpawnerScene(const std::string& spawner) {
  // The caller passes the component's object without its closing brace or a trailing comma, since
  // the text after it adds more fields and closes it. The host stands 20 m off, outside the box,
  // which reaches 5 m each way.
  return std::string(PoolerObject) + "," + PlayerObject + R"(,
    { "id": "host", "name": "Host", "layer": "Enemy", "position": [20, 0, 0], "components": [
      { "type": "EntityStats", "_type": "Enemy", "_maxHealth": 50, "_disableTime": 5 } ] },
    { "id": "point", "name": "Point", "position": [0, 0, 5], "rotation": [0, 90, 0] },
    { "name": "Spawner", "components": [
      { "type": "BoxCollider", "_size": [10, 4, 10], "_isTrigger": true },
      )" + spawner + R"(, "_entityStats": "host", "_mobToSpawn": "templates/mob.json", "_spawnPoint": "point" } ] })";
}

// Steps frames until `name` has had `spawns` spawns (or `limit` seconds pass); the seconds taken.
float SecondsUntilSpawns(LevelScene& level, const std::string& name, int spawns, float limit = 20.0f) {
  float seconds = 0.0f;
  // Spawns are counted from the start of the scene, so callers pass the running total, not the
  // number of new ones. A total already reached gives 0; a silent spawner gives about the limit,
  // which then fails the caller's check.
  while (level.Spawns(name) < spawns && seconds < limit) {
    level.Step();
    seconds += engine::testing::TestWorld::FrameSeconds;
  }
  return seconds;
}

constexpr float Frame = engine::testing::TestWorld::FrameSeconds;

TEST(MobSpawnerTriggerTest, ReleasesEveryOneAndAHalfSecondsInRangeUpToThreeAlive) {
  LevelScene level;
  level.Build(SpawnerScene(R"({ "type": "MobSpawnerTrigger")"));
  level.Step();
  EXPECT_EQ(ObjectPooler::Instance()->GetPooledObjectsCount("Mob"), 3) << "its pool, filled before the first frame";
  const auto& spawner = level.Get<MobSpawnerTrigger>("Spawner");

  EXPECT_NEAR(SecondsUntilSpawns(level, "Mob", 1), 1.5f - Frame, 1.5f * Frame);
  // The list is copied because later spawns reorder the ring; the objects it points to stay the
  // same.
  const std::vector<GameObject*> copies = *ObjectPooler::Instance()->GetPooledObjects("Mob");
  GameObject& first = *copies.back();  // handed out last, so at the end of the ring
  EXPECT_EQ(first.transform().Position(), (Vector3{0, 0, 5}));
  EXPECT_NEAR(first.transform().EulerAngles().y, 90.0f, 1e-3f);
  EXPECT_NEAR(SecondsUntilSpawns(level, "Mob", 2), 1.5f, 1.5f * Frame);
  EXPECT_NEAR(SecondsUntilSpawns(level, "Mob", 3), 1.5f, 1.5f * Frame);
  EXPECT_EQ(spawner.ActiveMobsCount(), 3);

  level.StepSeconds(5.0f);
  EXPECT_EQ(level.Spawns("Mob"), 3) << "three alive: the timer stands still";

  // The oldest one dies; its place is filled 1.5 s later, by that same copy from the ring.
  LevelScene::Kill(first);
  // No step lies between the death and this check, so the spawner has to hear of it at once.
  EXPECT_EQ(spawner.ActiveMobsCount(), 2);
  EXPECT_NEAR(SecondsUntilSpawns(level, "Mob", 4), 1.5f, 1.5f * Frame);
  EXPECT_EQ(first.GetComponent<StandInMob>()->spawns, 2);
  EXPECT_FALSE(first.GetComponent<EntityStats>()->IsDead());
  EXPECT_EQ(spawner.ActiveMobsCount(), 3);
}

TEST(MobSpawnerTriggerTest, PausesWhileThePlayerIsAwayAndStopsForGoodWithItsHost) {
  LevelScene level;
  level.Build(SpawnerScene(R"({ "type": "MobSpawnerTrigger")"));
  Transform& player = level.Named("Player").transform();
  level.Step();
  // About 1 s of the 1.5 s interval passes in range, then 5 s outside the box. A timer that ran on
  // would spawn during the absence, and one that started afresh would need 1.5 s after the return
  // instead of 0.5 s.
  level.StepSeconds(1.0f);
  player.SetPosition({30, 0, 0});
  level.StepSeconds(5.0f);
  EXPECT_EQ(level.Spawns("Mob"), 0);
  player.SetPosition({4, 0, -4});
  EXPECT_NEAR(SecondsUntilSpawns(level, "Mob", 1), 0.5f, 2 * Frame) << "the second in range keeps the first's progress";

  LevelScene::Kill(level.Named("Host"));
  level.StepSeconds(10.0f);
  EXPECT_EQ(level.Spawns("Mob"), 1);
}

TEST(MobSpawnerTriggerTest, ADestroyedSpawnerHearsNoMoreDeaths) {
  LevelScene level;
  level.Build(SpawnerScene(R"({ "type": "MobSpawnerTrigger")"));
  level.Step();
  SecondsUntilSpawns(level, "Mob", 1);
  // One copy is out by now, and it outlives the spawner that was listening for its death.
  level.world().Destroy(level.Named("Spawner"));
  level.Step();
  const std::vector<GameObject*> copies = *ObjectPooler::Instance()->GetPooledObjects("Mob");
  LevelScene::Kill(*copies.back());  // under the address sanitizer, a call into the freed spawner fails here
  EXPECT_TRUE(copies.back()->GetComponent<EntityStats>()->IsDead());
}

TEST(MobSpawnerTriggerTest, AGrownSharedPoolIsLeftAsItIs) {
  LevelScene level;
  level.Build(SpawnerScene(R"({ "type": "MobSpawnerTrigger")"));
  ObjectPooler::Instance()->AddPoolForced("Mob", level.content.assets->LoadTemplate("templates/mob.json"), 9);
  level.Step();
  EXPECT_EQ(ObjectPooler::Instance()->GetPooledObjectsCount("Mob"), 9);
}

// The ring position of the i-th of a group's slots around the point at (0, 0, 5).
Vector3 RingSlot(int groupSize, float radius, int slot) {
  // The division is in whole degrees, and slots count from 1. With three slots the step is 120
  // degrees, so at radius 2 slot 1 lies at (-1, 0, 6.73) and slot 3, at 360 degrees, at (2, 0, 5).
  const float angle = static_cast<float>(360 / groupSize * slot) * 3.14159265f / 180.0f;
  return {radius * std::cos(angle), 0.0f, 5.0f + radius * std::sin(angle)};
}

void KillAllies(LevelScene& level, int count) {
  auto& aim = level.Get<PlayerAimBehaviour>("Player");
  for (int i = 0; i < count; ++i) {
    GameObject& ally = level.world().CreateGameObject("Ally");
    auto& stats = ally.AddComponent<EntityStats>();
    aim.AddAlly(stats);
    LevelScene::Kill(ally);
  }
}

TEST(GroupMobSpawnerTriggerTest, GroupsTakeTheRingsFirstSlotsAndShrinkWithDeadAllies) {
  const struct {
    int deadAllies;
    // The numbers fit a fifth off per dead ally, rounded to the nearest whole: 3 x 0.8 = 2.4 gives
    // 2, 3 x 0.6 = 1.8 gives 2 and 3 x 0.2 = 0.6 gives 1. Beyond five dead the count goes below
    // zero, and nobody is released.
    int group;
  } cases[] = {{0, 3}, {1, 2}, {2, 2}, {4, 1}, {5, 0}, {7, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deadAllies);
    LevelScene level;
    level.Build(SpawnerScene(
        R"({ "type": "GroupMobSpawnerTrigger", "_groupSize": 3, "_spawnRadius": 2, "_spawnDeley": 1, "_enableHandicap": true)"));
    KillAllies(level, c.deadAllies);
    level.Step();
    auto& spawner = level.Get<GroupMobSpawnerTrigger>("Spawner");
    EXPECT_EQ(ObjectPooler::Instance()->GetPooledObjectsCount("GropedMob"), 3);
    EXPECT_EQ(ObjectPooler::Instance()->GetPooledObjectsCount("Mob"), 0) << "apart from the single spawners' pools";
    EXPECT_EQ(spawner.GroupCount(), c.group);

    const int released = std::max(c.group, 0);
    level.StepSeconds(1.0f);
    ASSERT_EQ(level.Spawns("Mob"), released);
    const std::vector<GameObject*> copies = *ObjectPooler::Instance()->GetPooledObjects("GropedMob");
    // With two released out of three, slots 1 and 2 sit at indices 1 and 2, and index 0 is the
    // unused copy. The angles still come from the full group size of 3, so a smaller group leaves
    // the last slots empty.
    for (int slot = 1; slot <= released; ++slot) {
      // Each copy handed out goes to the back of the ring: the group ends it, in slot order.
      const Vector3 position = copies[static_cast<std::size_t>(3 - released + slot - 1)]->transform().Position();
      const Vector3 expected = RingSlot(3, 2.0f, slot);
      EXPECT_NEAR(position.x, expected.x, 1e-4f);
      EXPECT_NEAR(position.y, expected.y, 1e-4f);
      EXPECT_NEAR(position.z, expected.z, 1e-4f);
    }
    EXPECT_EQ(spawner.AviableMobsCount(), 3 - released);
  }
}

TEST(GroupMobSpawnerTriggerTest, ANewGroupComesWhileEnoughAreAvailableAndDeathsFreeTheRest) {
  LevelScene level;
  level.Build(SpawnerScene(
      R"({ "type": "GroupMobSpawnerTrigger", "_groupSize": 10, "_spawnDeley": 2, "_enableHandicap": true)"));
  KillAllies(level, 3);
  level.Step();
  auto& spawner = level.Get<GroupMobSpawnerTrigger>("Spawner");
  EXPECT_EQ(spawner.HandicapCount(), 4) << "(1 - 0.6) x 10 is 3.9999998 in single precision";
  EXPECT_EQ(ObjectPooler::Instance()->GetPooledObjectsCount("GropedMob"), 5) << "at most five copies per group spawner";

  EXPECT_NEAR(SecondsUntilSpawns(level, "Mob", 4), 2.0f, 2 * Frame);
  EXPECT_EQ(spawner.AviableMobsCount(), 6);
  EXPECT_NEAR(SecondsUntilSpawns(level, "Mob", 8), 2.0f, 2 * Frame) << "six still available: no wait for deaths";
  EXPECT_EQ(spawner.AviableMobsCount(), 2);
  // Two groups of four have taken eight of the ten. Three more delays pass here without a spawn,
  // as 2 is less than 4.
  level.StepSeconds(6.0f);
  EXPECT_EQ(level.Spawns("Mob"), 8) << "two available, a group needs four";

  // The second group took three of the first one's copies back from the ring: those count twice.
  // The two copies counted once die, which makes four available; the delay then starts over.
  const std::vector<GameObject*> copies = *ObjectPooler::Instance()->GetPooledObjects("GropedMob");
  // Number the five copies 0 to 4: the first group takes 0 to 3, the second 4, 0, 1 and 2. The
  // ring then reads 3, 4, 0, 1, 2, so its first two entries have been out once. The test stops if
  // that is not so, as the deaths below depend on it.
  ASSERT_EQ(copies[0]->GetComponent<StandInMob>()->spawns, 1);
  ASSERT_EQ(copies[1]->GetComponent<StandInMob>()->spawns, 1);
  LevelScene::Kill(*copies[0]);
  LevelScene::Kill(*copies[1]);
  EXPECT_EQ(spawner.AviableMobsCount(), 4);
  EXPECT_NEAR(SecondsUntilSpawns(level, "Mob", 12), 2.0f, 2 * Frame);
}

TEST(GroupMobSpawnerTriggerTest, WithoutHandicapOrWithADeadHostTheGroupSizeAloneCounts) {
  LevelScene level;
  level.Build(SpawnerScene(R"({ "type": "GroupMobSpawnerTrigger", "_groupSize": 2, "_spawnDeley": 1)"));
  // With the handicap on, three dead allies would cut a group of 2 to 1, since 2 x 0.4 = 0.8
  // rounds up.
  KillAllies(level, 3);
  level.Step();
  EXPECT_EQ(level.Get<GroupMobSpawnerTrigger>("Spawner").GroupCount(), 2);
  EXPECT_NEAR(SecondsUntilSpawns(level, "Mob", 2), 1.0f, 2 * Frame);
  LevelScene::Kill(level.Named("Host"));
  const std::vector<GameObject*> copies = *ObjectPooler::Instance()->GetPooledObjects("GropedMob");
  // With these copies dead, availability no longer holds the next group back, so the silence that
  // follows is due to the dead host.
  for (GameObject* copy : copies) LevelScene::Kill(*copy);
  level.StepSeconds(5.0f);
  EXPECT_EQ(level.Spawns("Mob"), 2);
}

}  // namespace
}  // namespace leveltest
