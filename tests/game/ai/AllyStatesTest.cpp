// The allies' state machines on the shipped templates, beside a player's character that stands
// still at the origin: following and stepping back, the return before fighting, the facing test
// before a strike, the ranger's standing margin and the pacing by the weapon's fire rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/actors/EntityStats.h"
#include "game/ai/AllyMoveToPlayerState.h"
#include "game/allies/MeleeAllyBehaviour.h"
#include "game/allies/RangerAllyBehaviour.h"
#include "game/weapons/ShootingBehaviour.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/WeaponObject.h"
#include "tests/game/allies/AllyFixture.h"

namespace ally_testing {
namespace {

using Strings = std::vector<std::string>;

constexpr float Frame = engine::testing::TestWorld::FrameSeconds;
// The melee ally's follow point beside the player (the fixture's player).
const Vector3 MeleePoint{-1.5f, 0, -1};
const Vector3 RangerPoint{1.5f, 0, -1.5f};

class AllyStatesTest : public AllyFixture {
 protected:
  MeleeAllyBehaviour& LoadMelee(const Vector3& at, const std::string& objects = "", const std::string& overrides = "") {
    Load(Ally(Melee, "Melee", at, overrides) + (objects.empty() ? "" : ",\n" + objects));
    return Get<MeleeAllyBehaviour>("Melee");
  }
};

TEST_F(AllyStatesTest, AnAllyThePlayerCameTooCloseToStepsBackForADrawnTimeThenIdles) {
  // The template steps back within 1.5 m of the player, for 0.5 to 1 s.
  MeleeAllyBehaviour& melee = LoadMelee({-1, 0, 0});
  Step();
  ASSERT_EQ(StateOf(melee), "RetreatPlayerState");
  const float start = Now();
  EXPECT_EQ(StatesOver(melee, 2.0f, [&] { return StateOf(melee) == "IdleState"; }),
            (Strings{"RetreatPlayerState", "IdleState"}));
  EXPECT_GE(Now() - start, 0.5f - Frame);
  EXPECT_LE(Now() - start, 1.0f + 2 * Frame);
  EXPECT_GT(melee.DistanceToPlayer(), 1.5f) << "it backed away";
}

TEST_F(AllyStatesTest, AnAllyFarFromThePlayerWalksToItsFollowPointAndSettles) {
  MeleeAllyBehaviour& melee = LoadMelee({-8, 0, -4});
  EXPECT_EQ(StatesOver(melee, 8.0f, [&] { return StateOf(melee) == "IdleState" && Now() > 1; }),
            (Strings{"IdleState", "MoveToPlayerState", "IdleState"}));
  EXPECT_LT(melee.DistanceToFollowPoint(), 1.5f) << "the template settles within 1.5 m";
}

TEST_F(AllyStatesTest, AReturningMeleeAllyFightsOnlyOnceBackWithinThreeMetresOfItsFollowPoint) {
  // The enemy stands beside the way back, well inside the search radius all along.
  MeleeAllyBehaviour& melee =
      LoadMelee(MeleePoint + Vector3{0, 0, -12}, Enemy("Enemy", MeleePoint + Vector3{-2.5f, 0, -5}));
  ASSERT_TRUE(StepUntil([&] { return !melee.ReturnedToPlayer; }, 2 * Frame)) << "it set off back";
  float returnedAt = -1.0f;  // distance to the follow point when the ally may fight again
  float foughtAt = -1.0f;    // and when it first entered a combat state
  StepUntil(
      [&] {
        if (returnedAt < 0 && melee.ReturnedToPlayer) {
          returnedAt = melee.DistanceToFollowPoint();
        }
        if (StateOf(melee) == "ChasingState" || StateOf(melee) == "AttackState") {
          foughtAt = melee.DistanceToFollowPoint();
          return true;
        }
        return false;
      },
      12.0f);
  ASSERT_GT(returnedAt, 0.0f);
  EXPECT_LT(returnedAt, 3.0f);
  ASSERT_GT(foughtAt, 0.0f) << "it fought once back";
  EXPECT_LT(foughtAt, 3.0f);
}

TEST(AllyFollowSpeedTest, SlowsFromFiveMetresToAFloorOfThreeTenths) {
  struct Probe : AI::AllyMoveToPlayerState {
    using AllyMoveToPlayerState::FollowSpeed;
  } probe;  // the constructor defaults: stop radius 3, follow speed 4.5
  const struct {
    float distance;
    float speed;
  } cases[] = {{10, 4.5f}, {5, 4.5f}, {4.5f, 4.5f * 0.75f}, {3.5f, 4.5f * 0.3f}, {1, 4.5f * 0.3f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(probe.FollowSpeed(c.distance), c.speed) << c.distance;
}

struct FacingCase {
  float degreesOff;
  bool strikes;
};

class AllyFacingTest : public AllyStatesTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(AllyFacingTest, AMeleeAllyStrikesOnlyATargetWithinAbout30DegreesOfItsFacing) {
  // It does not turn while chasing, so the angle stays as set; the target is within reach.
  MeleeAllyBehaviour& melee = LoadMelee(MeleePoint, Enemy("Enemy", MeleePoint + Vector3{0, 0, 1.2f}),
                                        R"("MeleeAllyBehaviour._chasingState": {"type": "AllyChasingState",
                                             "_rotationSpeed": 0})");
  ASSERT_TRUE(StepUntil([&] { return StateOf(melee) == "ChasingState"; }, 2.0f));
  melee.transform().SetRotation(engine::Euler(0, GetParam().degreesOff, 0));
  const bool struck = StepUntil([&] { return StateOf(melee) == "AttackState"; }, 3.0f);
  EXPECT_EQ(struck, GetParam().strikes) << "facing value " << melee.FacingValue();
}

INSTANTIATE_TEST_SUITE_P(Angles, AllyFacingTest, ::testing::Values(FacingCase{40, false}, FacingCase{30, true}));

struct StandingCase {
  float inside;  // m inside the target radius + keeping distance
  bool chases;
};

class RangerStandingTest : public AllyStatesTest, public ::testing::WithParamInterface<StandingCase> {};

TEST_P(RangerStandingTest, AStandingRangerChasesOnlyWhenWithinHalfAMetreOfItsKeepingDistance) {
  // No reach, so it never shoots; its keeping distance is the template's 7 m.
  const float distance = 0.4f + 7.0f - GetParam().inside;
  Load(Ally(Ranger, "Ranger", RangerPoint, R"("RangerAllyBehaviour._attackRadius": 0)") + ",\n" +
       Enemy("Enemy", RangerPoint + Vector3{0, 0, distance}));
  RangerAllyBehaviour& ranger = Get<RangerAllyBehaviour>("Ranger");
  ASSERT_TRUE(StepUntil([&] { return StateOf(ranger) == "CombatStandingState"; }, 2.0f));
  const Strings states = StatesOver(ranger, 1.5f);
  EXPECT_EQ(std::count(states.begin(), states.end(), "ChasingState") > 0, GetParam().chases);
  EXPECT_EQ(StateOf(ranger), "CombatStandingState");
}

INSTANTIATE_TEST_SUITE_P(Margins, RangerStandingTest,
                         ::testing::Values(StandingCase{0.6f, false}, StandingCase{0.3f, true}));

TEST_F(AllyStatesTest, AnAllyStrikesAtMostOncePerFireRate) {
  MeleeAllyBehaviour& melee = LoadMelee(MeleePoint, Enemy("Enemy", MeleePoint + Vector3{0, 0, 1.2f}));
  std::vector<float> hits;
  Get<EntityStats>("Enemy").OnDamageTaken.Add([&] { hits.push_back(Now()); });
  StepSeconds(7.0f);
  const float fireRate = Get<ShootingBehaviour>("Melee").Weapon()->Data().FireRate();
  ASSERT_GE(hits.size(), 3u);
  for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i] - hits[i - 1], fireRate - Frame) << i;
  EXPECT_EQ(melee.Target(), &Get<EnemyBehaviour>("Enemy"));
}

}  // namespace
}  // namespace ally_testing
