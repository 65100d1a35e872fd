// The bat's swing: the arc, the main victim, the side damage by closeness, the push and the
// slow-down.
#include <gtest/gtest.h>

#include <vector>

#include "game/weapons/BatWeaponObject.h"
#include "tests/game/weapons/WeaponTestRig.h"

using engine::Vector3;

namespace {

using BatWeaponTest = WeaponTestRig;

// The two columns of the case table differ for the enemy straight ahead. Its closeness is 1, yet
// the sweep takes nothing from it, because it comes back in reached as the main victim, while the
// push and the slow-down still apply in full. At 30 degrees closeness is 1 - 30 / 45 = 1/3 for
// both columns. At -40 degrees it is 1/9, which scales the damage, but the reaction is held at
// 0.3.
TEST_F(BatWeaponTest, EnemiesInTheArcTakeDamageByClosenessAndArePushedAndSlowed) {
  struct Case {
    float degrees;    // off the holder's facing, 2 m away
    float damage;     // the sweep's own damage
    float reaction;   // share of the push and the slow-down; 0 for none
  };
  // A 90 degree arc: closeness 1 - angle / 45; push and slow-down never below 0.3.
  const Case cases[] = {{0, 0, 1}, {30, Damage / 3, 1.0f / 3}, {-40, Damage / 9, 0.3f}, {60, 0, 0}};
  // Filled in the order of cases, so index i pairs an enemy with its expected values.
  std::vector<RecordingEnemy*> enemies;
  for (const Case& c : cases) enemies.push_back(&MakeActor<RecordingEnemy>("enemy", AtAngle(c.degrees, 2)));
  EntityBehaviour& friendly = MakeActor("not an enemy", AtAngle(10, 2.5f));
  Step();
  auto& bat = Get<BatWeaponObject>("Bat");

  ASSERT_TRUE(Fire(bat, {0, 1, 2}, true));
  EXPECT_EQ(reached, std::vector<EntityBehaviour*>{enemies[0]}) << "the one straight ahead is the main victim";
  EXPECT_NEAR(result.EndPoint.z, 2 - ActorRadius, 1e-4f) << "on its surface facing the holder";
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    const Case& c = cases[i];
    RecordingEnemy& enemy = *enemies[i];
    EXPECT_NEAR(Lost(enemy), c.damage, 1e-3f) << c.degrees << " degrees";
    if (c.reaction == 0) {
      EXPECT_TRUE(enemy.Recoils.empty() && enemy.SlowDowns.empty()) << c.degrees << " degrees is outside the arc";
      continue;
    }
    ASSERT_EQ(enemy.Recoils.size(), 1u) << c.degrees;
    // The push points from the holder to the enemy, not along the holder's facing. Its length is
    // 650 times the reaction, so 195 for the enemy at -40 degrees.
    const Vector3 away = engine::Normalize(enemy.transform().Position() - holder->transform().Position());
    EXPECT_LT(engine::Distance(enemy.Recoils[0], away * 650.0f * c.reaction), 1e-2f) << c.degrees;
    ASSERT_EQ(enemy.SlowDowns.size(), 1u);
    EXPECT_FLOAT_EQ(enemy.SlowDowns[0].time, BatWeaponObject::SlowDownTime);
    EXPECT_NEAR(enemy.SlowDowns[0].strength, 0.75f * c.reaction, 1e-5f);
  }
  EXPECT_FLOAT_EQ(Lost(friendly), 0) << "only enemies are swept";
}

TEST_F(BatWeaponTest, ASideEnemyTakesAtLeastOnePoint) {
  // Closeness here is 1 - 44.9 / 45, about 0.002, so the scaled damage would be far below one
  // point and the minimum takes over.
  RecordingEnemy& edge = MakeActor<RecordingEnemy>("edge", AtAngle(44.9f, 2));
  // Farther away than the edge enemy but straight ahead, so it becomes the main victim by angle.
  // Otherwise the edge enemy would be the main victim and the sweep would take nothing from it.
  MakeActor<RecordingEnemy>("main", AtAngle(0, 2.5f));
  Step();
  ASSERT_TRUE(Fire(Get<BatWeaponObject>("Bat"), {0, 1, 2}, true));
  EXPECT_FLOAT_EQ(Lost(edge), BatWeaponObject::MinSideDamage);
}

TEST_F(BatWeaponTest, WithNobodyInReachNothingIsReturnedAndWithOnlyActorsBehindTheLeastBehindIsTheVictim) {
  auto& bat = Get<BatWeaponObject>("Bat");
  MakeActor<RecordingEnemy>("far", {0, 0, 8});
  Step();
  EXPECT_FALSE(Fire(bat, {0, 1, 8}, true));
  EXPECT_EQ(result.EndPoint, bat.ShootPoint().Position());
  EXPECT_EQ(result.HittedObject.Get(), nullptr);

  RecordingEnemy& behind = MakeActor<RecordingEnemy>("behind", AtAngle(180, 2));
  // At 120 degrees off the facing it is less far behind than the one at 180, so it is returned,
  // although neither is hurt or pushed.
  RecordingEnemy& aside = MakeActor<RecordingEnemy>("behind aside", AtAngle(120, 2));
  Step();
  ASSERT_TRUE(Fire(bat, {0, 1, 2}, true));
  EXPECT_EQ(reached, std::vector<EntityBehaviour*>{&aside});
  EXPECT_FLOAT_EQ(Lost(behind) + Lost(aside), 0);
  EXPECT_TRUE(behind.Recoils.empty() && aside.Recoils.empty());
}

}  // namespace
