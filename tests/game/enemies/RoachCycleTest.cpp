// The common roach's state cycle on the shipped template: a victim 12 m away, far enough that the
// roach's first bite is ready (AttackRate 3 s) by the time it arrives.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/actors/EntityStats.h"
#include "game/actors/HumanBehaviour.h"
#include "game/ai/RoachCirclingState.h"
#include "game/enemies/TestRoachBehaviour.h"
#include "tests/game/enemies/RoachFixture.h"

namespace roach_testing {
namespace {

constexpr float Frame = engine::testing::TestWorld::FrameSeconds;

class RoachCycleTest : public RoachFixture {
 protected:
  // A roach that rolls its rage with `rageChance` percent, 12 m from its victim; `overrides` and
  // `scenery` (objects) are added to its template and to the scene.
  void LoadHunt(int rageChance = 0, const std::string& overrides = "", const std::string& scenery = "") {
    Load(Human("Victim", {0, 0, 0}) + ",\n" +
         Roach("templates/roach.json", "Roach", {0, 0, 12},
               R"("TestRoachBehaviour._rageChance": )" + std::to_string(rageChance) + overrides) +
         scenery);
    roach = &Get<TestRoachBehaviour>("Roach");
    victim = &Get<HumanBehaviour>("Victim");
    victim->Stats()->OnDamageTaken.Add([this] { hits.push_back(Now()); });
  }

  void KillVictim() { victim->TakeDamage(AttackInfo(victim->Stats()->MaxHealth(), nullptr, false)); }

  TestRoachBehaviour* roach = nullptr;
  HumanBehaviour* victim = nullptr;
  std::vector<float> hits;  // when the victim was hurt
};

TEST_F(RoachCycleTest, ChasesBitesFallsBackCirclesAndChargesAgain) {
  LoadHunt();
  ASSERT_TRUE(RunUntilState(*roach, "RoachAttack", 8.0f));
  ASSERT_TRUE(RunUntilState(*roach, "RoachChasing", 2.0f));
  ASSERT_TRUE(RunUntilState(*roach, "RoachChasing", 6.0f)) << "the charge after circling";

  EXPECT_EQ(VisitedStates(), (std::vector<std::string>{"RoachIdle", "RoachChasing", "RoachAttack", "RoachChasing",
                                                       "RoachRetreating", "RoachCircling", "RoachChasing"}));
  EXPECT_EQ(roach->Target(), victim);
  const float blow = EnteredAt("RoachAttack");
  ASSERT_EQ(hits.size(), 1u) << "one bite";
  EXPECT_NEAR(hits[0] - blow, 0.5f, Frame) << "the damage lands _applyDamageDeley after the blow starts";
  EXPECT_EQ(victim->Stats()->CurrentHealth(), victim->Stats()->MaxHealth() - roach->Damage());
  // The bite came the moment the cooldown (counted from the roach's creation) allowed it, and
  // the next charge when it had passed again.
  EXPECT_GE(blow, roach->AttackRate());
  EXPECT_NEAR(EnteredAt("RoachChasing", 2) - blow, roach->AttackRate(), 2 * Frame);
  EXPECT_EQ(victim->Attackers(), std::vector<EnemyBehaviour*>{roach});
}

// A victim that dies sends the roach to idle from every state of its fight.
class RoachTargetDeathTest : public RoachCycleTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RoachTargetDeathTest, SendsTheRoachToIdle) {
  LoadHunt();
  ASSERT_TRUE(RunUntilState(*roach, GetParam(), 12.0f));
  KillVictim();
  ASSERT_TRUE(RunUntilState(*roach, "RoachIdle", 3 * Frame));
  content.world.StepSeconds(2.0f);
  EXPECT_EQ(StateOf(*roach), "RoachIdle");
  EXPECT_TRUE(victim->Attackers().empty()) << "its scans found no one and it left its dead victim";
}

INSTANTIATE_TEST_SUITE_P(States, RoachTargetDeathTest,
                         ::testing::Values("RoachChasing", "RoachAttack", "RoachRetreating", "RoachCircling"));

struct RageCase {
  int rageChance;
  bool victimDiesInRage;
  std::vector<std::string> states;
};

class RoachRageTest : public RoachCycleTest, public ::testing::WithParamInterface<RageCase> {};

TEST_P(RoachRageTest, IsRolledWhenATargetIsSetAndEndsInTheChaseOrInIdle) {
  const RageCase& c = GetParam();
  LoadHunt(c.rageChance);
  ASSERT_TRUE(RunUntilState(*roach, c.states[1], 1.0f));
  if (c.victimDiesInRage) KillVictim();
  ASSERT_TRUE(RunUntilState(*roach, c.states.back(), 2.0f));
  EXPECT_EQ(VisitedStates(), c.states);
  if (c.states[1] == "RoachRage") {
    EXPECT_NEAR(Now() - EnteredAt("RoachRage"), 1.2f, 2 * Frame) << "_rageTime";
  }
}

INSTANTIATE_TEST_SUITE_P(Chances, RoachRageTest,
                         ::testing::Values(RageCase{0, false, {"RoachIdle", "RoachChasing"}},
                                           RageCase{100, false, {"RoachIdle", "RoachRage", "RoachChasing"}},
                                           RageCase{100, true, {"RoachIdle", "RoachRage", "RoachIdle"}}));

// The circling roach looks for obstacles on its moving side; here ten times a second, so that one
// stint of circling makes many checks.
constexpr float DirectionScanRate = 0.1f;  // s

struct CirclingCase {
  const char* place;
  std::string scenery;
  bool walled;  // whether obstacles lie within reach on both sides
};

std::ostream& operator<<(std::ostream& out, const CirclingCase& c) { return out << c.place; }

class RoachCirclingTest : public RoachCycleTest, public ::testing::WithParamInterface<CirclingCase> {};

TEST_P(RoachCirclingTest, TurnsBackAtAWallAndNowhereElse) {
  const CirclingCase& c = GetParam();
  const std::string quickScans = R"(, "TestRoachBehaviour._circlingState": {"type": "RoachCirclingState",
      "_obstacles": {"Layers": ["Solid", "Destroyable"]}, "_circlingSpeed": {"min": 1, "max": 2},
      "_circlingRange": 4, "_directionScanRate": )" + std::to_string(DirectionScanRate) + "}";
  LoadHunt(0, quickScans, c.scenery);
  ASSERT_TRUE(RunUntilState(*roach, "RoachCircling", 12.0f));
  auto& state = dynamic_cast<const AI::RoachCirclingState&>(*roach->StateMachine().CurrentState());
  const float entered = state.Direction();
  std::vector<float> directions;  // after each frame of circling
  StepUntil(
      [&] {
        if (StateOf(*roach) != "RoachCircling") return true;
        directions.push_back(state.Direction());
        return false;
      },
      4.0f);
  ASSERT_GE(directions.size(), 30u) << "half a second of circling at least";
  int reversals = 0;
  for (std::size_t i = 0; i < directions.size(); ++i) reversals += directions[i] != (i ? directions[i - 1] : entered);
  if (c.walled) {
    EXPECT_EQ(directions.front(), -entered) << "the first check finds the wall on its moving side";
    const auto checks = static_cast<int>(static_cast<float>(directions.size()) * Frame / DirectionScanRate);
    EXPECT_GE(reversals, checks - 1) << "and every later check the other wall";
  } else {
    EXPECT_EQ(reversals, 0) << "the floor it stands on is no obstacle";
  }
}

// A corridor 2 m wide from the victim to beyond the roach: a wall 1 m to either side of its path.
const std::string Corridor = R"(,
  {"name": "LeftWall", "layer": "Solid", "position": [-1.25, 1, 10.5], "scale": [0.5, 2, 19],
   "components": [{"type": "BoxCollider"}]},
  {"name": "RightWall", "layer": "Solid", "position": [1.25, 1, 10.5], "scale": [0.5, 2, 19],
   "components": [{"type": "BoxCollider"}]})";

INSTANTIATE_TEST_SUITE_P(Places, RoachCirclingTest,
                         ::testing::Values(CirclingCase{"open floor", "", false},
                                           CirclingCase{"corridor", Corridor, true}));

}  // namespace
}  // namespace roach_testing
