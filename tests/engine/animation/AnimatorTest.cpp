// Animator parameters as game code drives them: damping, triggers, lookups and root motion.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

std::shared_ptr<const AnimatorController> RoachController() {
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "Roach";
  controller->parameters = {
      {"Speed", AnimatorParameterType::Float, 0.25f, 0, false},
      {"AttackIndex", AnimatorParameterType::Int, 0.0f, 2, false},
      {"IsDead", AnimatorParameterType::Bool, 0.0f, 0, true},
      {"Attack", AnimatorParameterType::Trigger, 0.0f, 0, false},
  };
  return controller;
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : animator(world.Create("Roach").AddComponent<Animator>()) { animator.SetController(RoachController()); }

  testing::TestWorld world;
  Animator& animator;
};

TEST_F(AnimatorTest, ParametersStartAtTheirAuthoredDefaults) {
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.25f);
  EXPECT_EQ(animator.GetInteger("AttackIndex"), 2);
  EXPECT_TRUE(animator.GetBool("IsDead"));
  EXPECT_FALSE(animator.GetBool("Attack"));
}

// A critically damped spring from 0 toward 1 with smoothing time T is at 1 - (1 + 2t/T) e^(-2t/T)
// after t seconds. Frame-by-frame damping should follow that curve for any T, and never overshoot.
TEST_F(AnimatorTest, DampedFloatApproachesItsTargetAtTheDampingRate) {
  const int id = Animator::StringToHash("Speed");
  for (const float dampTime : {0.1f, 0.25f, 0.5f}) {
    SCOPED_TRACE(dampTime);
    animator.SetFloat(id, 0.0f);
    const float dt = testing::TestWorld::FrameSeconds;
    float previous = 0.0f;
    for (int frame = 1; frame <= static_cast<int>(std::lround(3.0f * dampTime / dt)); ++frame) {
      animator.SetFloat(id, 1.0f, dampTime, dt);
      const float value = animator.GetFloat(id);
      const float x = 2.0f * static_cast<float>(frame) * dt / dampTime;
      EXPECT_NEAR(value, 1.0f - (1.0f + x) * std::exp(-x), 0.01f) << "frame " << frame;
      EXPECT_GE(value, previous);
      EXPECT_LE(value, 1.0f);
      previous = value;
    }
  }
  // Without damping the value is set at once.
  animator.SetFloat("Speed", 3.0f, 0.0f, 0.016f);
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 3.0f);
}

TEST_F(AnimatorTest, TriggerStaysSetUntilConsumedOrReset) {
  animator.SetTrigger("Attack");
  world.Step(10);
  EXPECT_TRUE(animator.GetBool("Attack"));
  EXPECT_TRUE(animator.ConsumeTrigger("Attack"));
  EXPECT_FALSE(animator.ConsumeTrigger("Attack"));  // one consumption per set
  EXPECT_FALSE(animator.GetBool("Attack"));

  animator.SetTrigger(Animator::StringToHash("Attack"));
  animator.SetTrigger("Attack");  // setting a set trigger does not queue a second one
  animator.ResetTrigger("Attack");
  EXPECT_FALSE(animator.ConsumeTrigger("Attack"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParameterWarnsOncePerName) {
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    animator.SetFloat("Velocity", 1.0f);
    animator.SetBool("Velocity", true);
    EXPECT_FALSE(animator.GetBool("Velocity"));
    animator.SetFloat("Attack", 1.0f);  // a trigger, not a float
  }
  EXPECT_EQ(log.Count("'Velocity'"), 1);
  EXPECT_EQ(log.Count("'Attack' of controller 'Roach' is a Trigger, not a Float"), 1);
  EXPECT_TRUE(log.Contains("Animator on 'Roach'"));
  EXPECT_FALSE(animator.GetBool("Attack"));  // the mistyped call changed nothing

  // Known parameters set by id or name are the same parameter, and warn about nothing.
  log.Clear();
  animator.SetInteger(Animator::StringToHash("AttackIndex"), 5);
  EXPECT_EQ(animator.GetInteger("AttackIndex"), 5);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnimatorTest, RootMotionMovesTheTransformOrGoesToTheListener) {
  Transform& body = animator.transform();
  body.SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing +X
  animator.SetApplyRootMotion(true);
  animator.SetRootMotion({0.0f, 0.0f, 2.0f}, Vector3{0.0f});  // forward in its own space
  world.StepSeconds(1.0f);
  EXPECT_TRUE(Approximately(body.Position(), {2.0f, 0.0f, 0.0f})) << body.Position().x << " " << body.Position().z;
  animator.SetRootMotion(Vector3{0.0f}, {0.0f, 30.0f, 0.0f});
  world.StepSeconds(1.0f);
  EXPECT_NEAR(body.EulerAngles().y, 120.0f, 0.01f);

  // Speed scales it; a listener takes the motion instead of the transform.
  Vector3 handed{0.0f};
  animator.OnAnimatorMove.Add([&](Animator& a) { handed += a.DeltaPosition(); });
  animator.SetRootMotion({0.0f, 0.0f, 2.0f}, Vector3{0.0f});
  animator.SetSpeed(0.5f);
  const Vector3 before = body.Position();
  world.StepSeconds(1.0f);
  EXPECT_TRUE(Approximately(body.Position(), before));
  EXPECT_NEAR(Magnitude(handed), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
