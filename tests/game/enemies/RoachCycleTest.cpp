// The common roach's state cycle on the shipped template: a victim 12 m away, far enough that the
// roach's first bite is ready (AttackRate 3 s) by the time it arrives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actors/EntityStats.h"
#include "game/actors/HumanBehaviour.h"
#include "game/enemies/TestRoachBehaviour.h"
#include "tests/game/enemies/RoachFixture.h"

namespace roach_testing {
namespace {

constexpr float Frame = engine::testing::TestWorld::FrameSeconds;

class RoachCycleTest : public RoachFixture {
 protected:
  // A roach that rolls its rage with `rageChance` percent, 12 m from its victim.
  void LoadHunt(int rageChance = 0) {
    Load(Human("Victim", {0, 0, 0}) + ",\n" +
         Roach("templates/roach.json", "Roach", {0, 0, 12},
               R"("TestRoachBehaviour._rageChance": )" + std::to_string(rageChance)));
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

}  // namespace
}  // namespace roach_testing
