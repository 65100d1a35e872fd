// The head crab: its leap along the height curve, the bite in flight and the bounce off a victim
// that survives it.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/actors/EntityStats.h"
#include "game/actors/HumanBehaviour.h"
#include "game/enemies/HeadCrabBehaviour.h"
#include "game/player/PlayerBehaviour.h"
#include "tests/game/enemies/RoachFixture.h"

namespace roach_testing {
namespace {

constexpr const char* Crab = "templates/enemies/head_crab.json";
constexpr float Crouch = 0.5f;  // s: the template's crouch before take-off

// A player's character that stands still: with it in the scene a crab looks round for humans.
std::string Player(const Vector3& at) {
  return R"({"name": "Player", "layer": "Ally", "position": [)" + std::to_string(at.x) + ", 0, " +
         std::to_string(at.z) + R"(], "components": [
        {"type": "CharacterController", "_center": [0, 0.9, 0], "_radius": 0.4, "_height": 1.8},
        {"type": "EntityStats", "_type": "Player", "_objectType": "Human", "_maxHealth": 100, "_disableTime": 30},
        {"type": "PlayerBehaviour"}]})";
}

const std::string BloodPool = R"({"name": "Pooler", "components": [{"type": "ObjectPooler",
    "Pools": [{"Tag": "BloodFX", "Template": "templates/enemies/blood_fx.json", "Size": 2}]}]})";

class HeadCrabTest : public RoachFixture {
 protected:
  int ActiveNamed(const std::string& name) {
    int count = 0;
    for (const auto& object : World().Objects()) count += object->Name() == name && object->ActiveInHierarchy();
    return count;
  }
};

// Straight up and down (no forward speed), beside a human it cannot reach: the crab's height
// follows the authored curve (0 at take-off, 1 at the middle, 0 at landing, times 1.75 m) after
// the 0.5 s crouch, the leap lasts 1.25 s, and the next one waits the 2 s attack timer, which
// does not count while the crab is in the air.
TEST_F(HeadCrabTest, TheLeapFollowsTheHeightCurveAndTheNextWaitsForTheAttackTimer) {
  Load(Player({-12, 0, 0}) + "," + Human("Human", {0, 0, 2.4f}) + "," +
       Roach(Crab, "Crab", {0, 0, 0}, R"("HeadCrabBehaviour._jumpSpeed": 0, "HeadCrabBehaviour._chasingSpeed": 0)"));
  auto& crab = Get<HeadCrabBehaviour>("Crab");
  ASSERT_TRUE(StepUntil([&] { return crab.isJumping(); }, 5.0f));
  const float leapStart = Now();
  content.world.Step();
  EXPECT_EQ(crab.Animator()->CurrentStateName(), "Jump");

  struct Sample {
    float flight;  // s since take-off
    float height;  // m
  };
  const Sample samples[] = {{0.0f, 0.0f}, {0.1875f, 1.75f * 0.75f}, {0.375f, 1.75f}, {0.5625f, 1.75f * 0.75f}};
  for (const Sample& sample : samples) {
    StepUntil([&] { return Now() >= leapStart + Crouch + sample.flight; }, 2.0f);
    EXPECT_NEAR(crab.transform().Position().y, sample.height, 0.2f) << "at " << sample.flight << " s of flight";
  }
  ASSERT_TRUE(StepUntil([&] { return !crab.isJumping(); }, 2.0f));
  EXPECT_NEAR(Now() - leapStart, 1.25f, 0.05f) << "crouch and flight";
  EXPECT_EQ(Get<EntityStats>("Human").CurrentHealth(), 100000.0f) << "touched nobody";

  ASSERT_TRUE(StepUntil([&] { return crab.isJumping(); }, 5.0f));
  EXPECT_NEAR(Now() - leapStart, 1.25f + 2.0f, 0.05f);
}

// A victim the bite does not kill: the player, who only ever loses 1 point, and a human too tough
// for the 999 of the bite. The crab leaps from 2 m, bites in flight, leaves a splash of blood and
// is pushed back the way it came, never sitting on a head.
struct Bite {
  const char* victim;
  float lost;
};

class HeadCrabBiteTest : public HeadCrabTest, public ::testing::WithParamInterface<Bite> {};

TEST_P(HeadCrabBiteTest, AVictimThatSurvivesTheBiteInFlightThrowsTheCrabOff) {
  const bool player = std::string(GetParam().victim) == "Player";
  Load((player ? Player({0, 0, 2}) : Player({-12, 0, 0}) + "," + Human("Human", {0, 0, 2})) + "," + BloodPool + "," +
       Roach(Crab, "Crab", {0, 0, 0}, R"("HeadCrabBehaviour._chasingSpeed": 0)"));
  auto& crab = Get<HeadCrabBehaviour>("Crab");
  EntityStats& stats = Get<EntityStats>(GetParam().victim);
  const float before = stats.CurrentHealth();
  ASSERT_TRUE(StepUntil([&] { return crab.isJumping(); }, 5.0f));
  ASSERT_TRUE(StepUntil([&] { return crab.isAttaching(); }, 1.5f)) << "touched in flight";
  const float nearest = crab.transform().Position().z;
  StepUntil([&] { return !crab.isAttaching(); }, 1.0f);
  EXPECT_EQ(before - stats.CurrentHealth(), GetParam().lost);
  EXPECT_EQ(ActiveNamed("BloodFX"), 1);
  content.world.StepSeconds(0.5f);
  EXPECT_LT(crab.transform().Position().z, nearest - 0.3f) << "bounced back";
  EXPECT_FALSE(crab.IsAttched());
  EXPECT_FALSE(crab.Stats()->IsDead());
  EXPECT_EQ(crab.transform().Parent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Victims, HeadCrabBiteTest, ::testing::Values(Bite{"Player", 1.0f}, Bite{"Human", 999.0f}),
                         [](const auto& test) { return std::string(test.param.victim); });

}  // namespace
}  // namespace roach_testing
