// The alpha roach's ram, on the shipped template, 14 m from its victim: its ram is ready from the
// start, so its first chase turns at once into the roar and the charge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/actors/ControllerPhysics.h"
#include "game/actors/EntityStats.h"
#include "game/core/GameConstants.h"
#include "game/enemies/AlphaRoach.h"
#include "game/enemies/TestRoachBehaviour.h"
#include "tests/game/enemies/RoachFixture.h"

namespace roach_testing {
namespace {

constexpr float Frame = engine::testing::TestWorld::FrameSeconds;

class AlphaRoachTest : public RoachFixture {
 protected:
  // The ram of the template with a speed curve easy to follow: a factor of 0.25 + 0.75 t, run
  // through in one second, to a top speed of 12 m/s.
  static constexpr float TopSpeed = 12.0f;
  static float CurveSpeed(float seconds) { return TopSpeed * (0.25f + 0.75f * std::min(seconds, 1.0f)); }

  void LoadRam(const std::string& more) {
    Load(Human("Victim", {0, 0, 0}) + ",\n" + Human("Bystander", {2.2f, 0, 0.5f}) + ",\n" +
         Roach("templates/alpha_roach.json", "Alpha", {0, 0, -14}, R"("AlphaRoach._rageChance": 0,
           "AlphaRoach._ramState": {"type": "AlphaRamState", "_ramMaxSpeed": 12, "_ramAcceleration": 1,
             "_checkObstacleOffset": [0, 0.6, 0.4],
             "_ramSpeedMiltiplyer": [{"time": 0, "value": 0.25, "inTangent": 0.75, "outTangent": 0.75},
                                     {"time": 1, "value": 1, "inTangent": 0.75, "outTangent": 0.75}]})") +
         (more.empty() ? "" : ",\n" + more));
    alpha = &Get<AlphaRoach>("Alpha");
  }

  AlphaRoach* alpha = nullptr;
};

TEST_F(AlphaRoachTest, RamsAlongItsSpeedCurveThroughOtherActorsKnocksHumansAsideAndSlams) {
  // A roach that looks for nobody stands in the way.
  LoadRam(Roach("templates/roach.json", "Bystander Roach", {0, 0, -6}, R"("TestRoachBehaviour.CanFindTarget": false)"));
  auto& victim = Get<ControllerPhysics>("Victim");
  auto& bystander = Get<EntityStats>("Bystander");
  auto& roachInTheWay = Get<ControllerPhysics>("Bystander Roach");
  std::vector<float> bystanderHits;
  bystander.OnDamageTaken.Add([&] { bystanderHits.push_back(Now()); });
  ASSERT_TRUE(RunUntilState(*alpha, "Ram", 3.0f));

  engine::Vector3 knock{0.0f};
  std::vector<float> speeds;
  std::vector<float> steps;  // how far it went each frame
  int framesOffTheRamLayer = 0;
  float lastZ = alpha->transform().Position().z;
  const auto sampleTheRam = [&] {
    Record(*alpha);
    if (StateOf(*alpha) != "Ram") return true;
    if (alpha->gameObject().Layer() != GameConstants::IgnoreEntityLayerIndex || !alpha->IsRamAttack) {
      ++framesOffTheRamLayer;
    }
    speeds.push_back(alpha->RamState().CurrentRamSpeed());
    steps.push_back(alpha->transform().Position().z - lastZ);
    lastZ = alpha->transform().Position().z;
    if (knock == engine::Vectors::Zero) knock = victim.ForceVelocity();
    return false;
  };
  ASSERT_TRUE(StepUntil(sampleTheRam, 3.0f)) << "the ram reached its spot";
  EXPECT_EQ(VisitedStates(),
            (std::vector<std::string>{"RoachIdle", "RoachChasing", "RamPreparing", "Ram", "AlphaRamAttack"}));
  EXPECT_EQ(framesOffTheRamLayer, 0);
  ASSERT_GT(speeds.size(), 60u);
  for (std::size_t frame = 0; frame + 1 < speeds.size(); ++frame) {
    ASSERT_NEAR(speeds[frame], CurveSpeed(static_cast<float>(frame + 1) * Frame), 1e-3f) << "frame " << frame;
    ASSERT_NEAR(steps[frame], speeds[frame] * Frame, 1e-3f) << "straight on at that speed, frame " << frame;
  }
  EXPECT_EQ(alpha->gameObject().Layer(), GameConstants::EnemyLayerIndex);
  EXPECT_FALSE(alpha->IsRamAttack);
  EXPECT_NEAR(alpha->transform().Position().z, 0.0f, 0.2f) << "it reached the spot";

  // Knocked aside along the flat line from the alpha: 400 of force is 8 m/s, less a frame of drag.
  EXPECT_NEAR(engine::Magnitude(knock), 8.0f, 0.2f);
  EXPECT_GT(engine::Dot(engine::Normalize(knock), engine::Vectors::Forward), 0.99f);
  EXPECT_EQ(roachInTheWay.ForceVelocity(), engine::Vectors::Zero) << "an enemy is not knocked aside";

  // The slam hurts whoever is within its 3 m a second after it starts.
  const float slam = EnteredAt("AlphaRamAttack");
  ASSERT_TRUE(RunUntilState(*alpha, "RoachChasing", 3.0f));
  ASSERT_EQ(bystanderHits.size(), 1u);
  EXPECT_NEAR(bystanderHits[0] - slam, 1.0f, Frame);
  EXPECT_EQ(bystander.CurrentHealth(), bystander.MaxHealth() - alpha->Damage());
  EXPECT_LT(alpha->RamWatch.Time(), 2 * Frame) << "both cooldowns restart when the slam ends";
  EXPECT_LT(alpha->AttackWatch().Time(), 2 * Frame);
}

TEST_F(AlphaRoachTest, AWallAheadStunsTheRamAndTheChaseGoesOn) {
  LoadRam(R"({"name": "Wall", "layer": "Solid", "position": [0, 1, -6], "scale": [8, 2, 0.5],
             "components": [{"type": "BoxCollider"}]})");
  ASSERT_TRUE(RunUntilState(*alpha, "RamObstacleHit", 4.0f));
  EXPECT_EQ(VisitedStates(),
            (std::vector<std::string>{"RoachIdle", "RoachChasing", "RamPreparing", "Ram", "RamObstacleHit"}));
  const engine::Vector3 stopped = alpha->transform().Position();
  EXPECT_LT(stopped.z, -6.25f - 0.6f + 0.05f) << "stopped at the wall, its body short of it";
  EXPECT_EQ(alpha->gameObject().Layer(), GameConstants::EnemyLayerIndex);

  const float stunned = Now();
  ASSERT_TRUE(RunUntilState(*alpha, "RoachChasing", 3.0f));
  EXPECT_NEAR(Now() - stunned, 2.0f, 2 * Frame) << "_shockTime";
  EXPECT_LT(engine::Distance(alpha->transform().Position(), stopped), 0.05f) << "stunned in place";
}

}  // namespace
}  // namespace roach_testing
