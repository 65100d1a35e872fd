// The rules the beam, crossbow, lightning gun and rocket launcher add to a shot: the beam's pierce,
// the crossbow's side bolts and delayed blasts, the lightning chain and its falloff, the rocket's
// scatter and blast.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "game/weapons/CrossbowWeaponObject.h"
#include "game/weapons/ILargeTarget.h"
#include "game/weapons/LasergunWeaponObject.h"
#include "game/weapons/RocketWeaponObject.h"
#include "game/weapons/TeslaWeaponObject.h"
#include "tests/game/weapons/WeaponTestRig.h"

using engine::Vector3;

namespace {

// Adds no members of its own. The ILargeTarget base is what sets it apart from an ordinary enemy
// and what the lightning gun's extra strikes are tested with.
class BigEnemy : public EnemyBehaviour, public ILargeTarget {};

using RangedWeaponRulesTest = WeaponTestRig;

// The beam goes through actors but stops at the wall. The living actor at 10 m stands in its path
// too, yet is left out because the two before it have used up the cast count.
TEST_F(RangedWeaponRulesTest, TheBeamListsUpToItsCastCountOfLivingActorsAndEndsAtItsFarthestHit) {
  EntityBehaviour& first = MakeActor("first", {0, 0, 4});
  EntityBehaviour& dead = MakeActor("dead", {0, 0, 6}, 10);
  EntityBehaviour& second = MakeActor("second", {0, 0, 8});
  MakeActor("third", {0, 0, 10});
  // One metre deep and centred at z = 14, so its near face is at 13.5, where the beam ends.
  AddBox("wall", {0, 1, 14}, {6, 2, 1});
  dead.TakeDamage(AttackInfo(50, nullptr, false));
  Step();
  auto& laser = Get<LasergunWeaponObject>("Laser");

  ASSERT_TRUE(Fire(laser, {0, MuzzleHeight, 8}));
  EXPECT_EQ(reached, (std::vector<EntityBehaviour*>{&first, &second})) << "the dead one is skipped and not counted";
  EXPECT_EQ(result.HittedObject.Get(), &first);
  EXPECT_NEAR(result.EndPoint.z, 13.5f, 0.01f) << "through the actors to the wall behind them";

  EXPECT_FALSE(Fire(laser, {0, 30, 0})) << "straight up, into nothing";
  // A miss collapses the result to a point, so the end equals the start instead of lying at the
  // full range.
  EXPECT_EQ(result.EndPoint, result.StartPoint);
}

// Three bolts fly: the main one along the aim and one to either side at 15 degrees. Side bolts
// deal their hit themselves, while the main bolt's victim is returned for the caller to damage.
// All blasts come later and take 10 from whoever is near.
TEST_F(RangedWeaponRulesTest, CrossbowSideBoltsHitAtOnceAndEveryBoltBlastsHalfASecondLater) {
  EntityBehaviour& main = MakeActor("main", {0, 0, 8});
  EntityBehaviour& near = MakeActor("near main", {-1.5f, 0, 8});
  // Stands exactly on the path of the first side bolt. The other side is left empty, to show a
  // side bolt that misses.
  EntityBehaviour& right = MakeActor("right", AtAngle(15, 10));
  Step();
  auto& crossbow = Get<CrossbowWeaponObject>("Crossbow");
  std::vector<::ShootResult> sideBolts;
  // The result is copied at each event, because the weapon's ShootResult holds one bolt at a time
  // and the next bolt replaces it.
  crossbow.OnShoot.Add([&] { sideBolts.push_back(crossbow.ShootResult); });

  ASSERT_TRUE(Fire(crossbow, {0, MuzzleHeight, 8}));
  EXPECT_EQ(reached, std::vector<EntityBehaviour*>{&main});
  ASSERT_EQ(sideBolts.size(), 2u) << "one OnShoot per side bolt; the main bolt's comes from the shooter";
  for (std::size_t i = 0; i < 2; ++i) {
    // The height is removed so that the angle is measured around the vertical axis alone, positive
    // to the right.
    const Vector3 flat{sideBolts[i].Direction.x, 0, sideBolts[i].Direction.z};
    EXPECT_NEAR(engine::SignedAngle(Vector3{0, 0, 1}, flat, Vector3{0, 1, 0}), i == 0 ? 15.0f : -15.0f, 0.01f);
  }
  EXPECT_EQ(sideBolts[0].HittedObject.Get(), &right);
  EXPECT_EQ(sideBolts[1].HittedObject.Get(), nullptr);
  EXPECT_NEAR(engine::Distance(sideBolts[1].EndPoint, {0, MuzzleHeight, 0}), CrossbowWeaponObject::SideBoltMissDistance,
              0.01f)
      << "a side bolt that meets nothing blasts in the open";
  EXPECT_FLOAT_EQ(Lost(right), Damage) << "the side bolt's own hit lands at once";
  EXPECT_FLOAT_EQ(Lost(main), 0) << "the main hit is the caller's";

  // Checked at 0.45 s and again at 0.55 s, on both sides of the half-second delay.
  StepSeconds(0.45f);
  EXPECT_FLOAT_EQ(Lost(near), 0);
  StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(Lost(main), 10) << "its own bolt's blast";
  EXPECT_FLOAT_EQ(Lost(near), 10) << "within 2 m of the main bolt's blast";
  // The direct hit and the blast add up: 30 at once and 10 later, 40 in all.
  EXPECT_FLOAT_EQ(Lost(right), Damage + 10);
}

TEST_F(RangedWeaponRulesTest, ACrossbowBoltThatMeetsNothingFiresNoSideBoltsAndNoBlasts) {
  // Stands 3 m in front of the holder, where it would show damage from a side bolt or a blast set
  // off near the start of the shot.
  EntityBehaviour& bystander = MakeActor("bystander", {0, 0, 3});
  Step();
  auto& crossbow = Get<CrossbowWeaponObject>("Crossbow");
  int shots = 0;
  crossbow.OnShoot.Add([&] { ++shots; });
  EXPECT_FALSE(Fire(crossbow, {0, 40, 1}));
  // Twice the blast delay, so a blast that was wrongly scheduled would have gone off by now.
  StepSeconds(1);
  EXPECT_EQ(shots, 0);
  EXPECT_EQ(result.EndPoint, result.StartPoint);
  EXPECT_FLOAT_EQ(Lost(bystander), 0);
}

TEST_F(RangedWeaponRulesTest, LightningChainsToTheFirstFourBeyondItsTargetEachLinkWeakerAndLater) {
  EntityBehaviour& first = MakeActor("first", {0, 0, 5});
  std::vector<EntityBehaviour*> beyond;
  // Six actors in a row 4 m behind the first target, with x running from -2.5 to 2.5, which is two
  // more than the chain can take.
  for (int i = 0; i < 6; ++i) beyond.push_back(&MakeActor("beyond", {-2.5f + static_cast<float>(i), 0, 9}));
  Step();
  auto& tesla = Get<TeslaWeaponObject>("Tesla");

  ASSERT_TRUE(Fire(tesla, {0, MuzzleHeight, 5}));
  EXPECT_EQ(reached, std::vector<EntityBehaviour*>{&first});
  // The first target occupies index 0, followed by the four links, so link k is found at index k.
  ASSERT_EQ(tesla.ChainTargets.size(), 5u);
  EXPECT_EQ(tesla.ChainTargets[0].Get(), &first);
  // Link k (from 1) takes Damage / ((k + 1) × 0.75), one link every 0.1 s.
  const float shares[] = {1.5f, 2.25f, 3.0f, 3.75f};
  // Moves the checks midway between two links. They fall at 0.15, 0.25, 0.35 and 0.45 s, when link
  // k has landed and link k + 1 has not. With Damage at 30 the links take 20, 13.3, 10 and 8.
  StepSeconds(0.05f);
  for (int link = 1; link <= 4; ++link) {
    StepSeconds(0.1f);
    for (int k = 1; k <= 4; ++k) {
      EntityBehaviour& target = *tesla.ChainTargets[static_cast<std::size_t>(k)].Get();
      EXPECT_NEAR(Lost(target), k <= link ? Damage / shares[k - 1] : 0.0f, 0.01f) << "link " << k << " at step " << link;
    }
  }
  int unreached = 0;
  // Counts the spared actors instead of naming them, because which four are found first is not
  // part of the rule.
  for (EntityBehaviour* actor : beyond) unreached += Lost(*actor) == 0 ? 1 : 0;
  EXPECT_EQ(unreached, 2) << "the fifth and sixth found are beyond the chain";
  EXPECT_FLOAT_EQ(Lost(first), 0) << "the first link's damage is the caller's";
}

TEST_F(RangedWeaponRulesTest, ALargeFirstTargetTakesThreeExtraStrikesThatStopWhenItDies) {
  struct Case {
    float health;
    int strikes;
  };
  // The three strikes are 25, about 16.7 and 12.5. With 1000 health all of them land. With 30 the
  // second brings the total past the health, so the third must not come.
  for (const Case c : {Case{1000, 3}, Case{30, 2}}) {
    auto& big = MakeActor<BigEnemy>("big", {0, 0, 5}, c.health);
    std::vector<float> strikes;  // health lost by each strike
    float before = c.health;
    // The event carries no amount here, so each strike is worked out from the health before and
    // after it.
    big.Stats()->OnDamageTaken.Add([&] {
      strikes.push_back(before - big.Stats()->CurrentHealth());
      before = big.Stats()->CurrentHealth();
    });
    Step();
    auto& tesla = Get<TeslaWeaponObject>("Tesla");
    ASSERT_TRUE(Fire(tesla, {0, MuzzleHeight, 5}));
    // Strikes land 0.3, 0.5 and 0.7 s after the shot.
    for (const int due : {0, 1, 2, 3}) {
      // The checks fall at 0.25, 0.45, 0.65 and 0.85 s, between the strikes, so the expected count
      // equals due until the target is dead.
      StepSeconds(due == 0 ? 0.25f : 0.2f);
      EXPECT_EQ(strikes.size(), static_cast<std::size_t>(std::min(due, c.strikes))) << "health " << c.health;
    }
    StepSeconds(0.5f);
    ASSERT_EQ(strikes.size(), static_cast<std::size_t>(c.strikes));
    if (c.strikes == 3) {
      EXPECT_NEAR(strikes[0], Damage / 1.2f, 0.01f);
      EXPECT_NEAR(strikes[1], Damage / 1.8f, 0.01f);
      EXPECT_NEAR(strikes[2], Damage / 2.4f, 0.01f);
    }
    // The next round puts its target on the same spot, and this one may still be alive and in the
    // line of fire.
    big.gameObject().SetActive(false);
  }
}

TEST_F(RangedWeaponRulesTest, RocketsScatterOnlyOnLongShotsAndNeverBeyondThreeQuartersOfTheBlast) {
  // A fixed seed gives the same 200 directions on each run, so the bounds below cannot fail by
  // chance.
  engine::Random::InitState(7);
  EntityBehaviour& target = MakeActor("target", {0, 0, 20}, 1e6f);
  Step();
  holder->SetTarget(&target);
  auto& rocket = Get<RocketWeaponObject>("Rocket");
  const Vector3 muzzle = rocket.ShootPoint().Position();
  EXPECT_EQ(rocket.GetShootDirection(muzzle, {0, 0, 3}), (Vector3{0, 0, 3})) << "below the spread start";

  float widest = 0;
  for (int shot = 0; shot < 200; ++shot) {
    // The direction is not normalised, so adding it to the muzzle gives back the point aimed at.
    const Vector3 aimed = muzzle + rocket.GetShootDirection(muzzle, Vector3{0, MuzzleHeight, 20} - muzzle);
    EXPECT_FLOAT_EQ(aimed.y, 0) << "at the ground under the target";
    widest = std::max({widest, std::abs(aimed.x), std::abs(aimed.z - 20)});
  }
  // The blast radius is 4 m, so the scatter is limited to 3 m along either axis. The check after
  // it asks for more than 2.4 m, which a much narrower scatter would fail.
  EXPECT_LE(widest, 0.75f * 4);
  EXPECT_GT(widest, 0.6f * 4) << "the whole scatter is used";
}

TEST_F(RangedWeaponRulesTest, ARocketBlastsWhereItLandsByNearnessAndAddsHalfABlastToADirectHit) {
  struct Case {
    float distance;  // m from the impact on the floor
    float lost;      // the linear curve's nearness × Damage
  };
  // Nearness is 1 - distance / 4. At 1 m it is 0.75, giving 22.5 of 30, at 3 m it is 0.25, giving
  // 7.5, and 5 m lies outside the blast.
  const Case cases[] = {{1, 22.5f}, {3, 7.5f}, {5, 0}};
  std::vector<EntityBehaviour*> around;
  for (const Case& c : cases) around.push_back(&MakeActor("around", {c.distance, 0, 10}));
  Step();
  auto& rocket = Get<RocketWeaponObject>("Rocket");
  EXPECT_FALSE(Fire(rocket, {0, 0, 10})) << "a floor hit lists nobody";
  for (std::size_t i = 0; i < around.size(); ++i) {
    EXPECT_NEAR(Lost(*around[i]), cases[i].lost, 0.05f) << cases[i].distance << " m away";
  }

  EntityBehaviour& direct = MakeActor("direct", {0, 0, -8});
  Step();
  ASSERT_TRUE(Fire(rocket, {0, 1, -8}));
  EXPECT_EQ(reached, std::vector<EntityBehaviour*>{&direct});
  // Nearness is taken from the actor's own position, not from the surface that was hit. The result
  // covers the blast's share alone, since the direct hit is left to the caller.
  const float nearness = 1 - engine::Distance(direct.transform().Position(), result.EndPoint) / 4;
  EXPECT_NEAR(Lost(direct), nearness * Damage * RocketWeaponObject::DirectHitBlast, 0.05f);
}

}  // namespace
