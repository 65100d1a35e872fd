/*
 * Frames of chosen length are stepped through a test world to check three things: how many fixed
 * steps they produce, how the clocks advance, and what happens when behaviours change during the
 * update walk. Scaled time feeds the fixed steps, so the time scale alters their number but not
 * their length.
 */
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class FixedCounter : public Behaviour {
 public:
  int steps = 0;
  float deltaSeen = 0.0f;
  void FixedUpdate() override {
    ++steps;
    // Read inside the fixed step, because DeltaTime gives the step length there and not the frame
    // length.
    deltaSeen = Time().DeltaTime();
  }
};

struct FixedStepCase {
  float frameSeconds;
  int frames;
  float timeScale;
  int expectedSteps;
};

class FixedStepTest : public ::testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedStepTest, StepsFollowTheAccumulatorOfScaledTime) {
  const FixedStepCase c = GetParam();
  testing::TestWorld world;
  FixedCounter& counter = world.Create().AddComponent<FixedCounter>();
  world->Time().SetTimeScale(c.timeScale);
  world.Step(c.frames, c.frameSeconds);
  EXPECT_EQ(counter.steps, c.expectedSteps);
  if (counter.steps > 0) {
    EXPECT_FLOAT_EQ(counter.deltaSeen, 0.02f) << "DeltaTime inside FixedUpdate is the step";
  }
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, FixedStepTest,
                         ::testing::Values(FixedStepCase{1.0f / 60.0f, 60, 1.0f, 50},  // 1 s of 60 Hz frames
                                           FixedStepCase{0.02f, 10, 1.0f, 10},
                                           FixedStepCase{0.05f, 2, 1.0f, 5},  // 2.5 steps a frame
                                           FixedStepCase{0.1f, 1, 1.0f, 5},
                                           FixedStepCase{1.0f / 30.0f, 30, 0.5f, 25},  // half speed
                                           FixedStepCase{1.0f / 60.0f, 120, 0.0f, 0},  // paused
                                           FixedStepCase{5.0f, 1, 1.0f, 16}));  // a hitch is capped at 1/3 s

TEST(TimeTest, TimeScaleZeroStopsScaledTimeButNotRealTime) {
  testing::TestWorld world;
  // Sixty default frames make one second. The next sixty run at scale zero, so scaled time stays
  // at 1 s while real time reaches 2 s.
  world.Step(60);
  world->Time().SetTimeScale(0.0f);
  world.Step(60);
  const FrameTime& time = world->Time();
  EXPECT_NEAR(time.Time(), 1.0f, 1e-4f);
  EXPECT_NEAR(time.RealtimeSinceStartup(), 2.0f, 1e-4f);
  EXPECT_EQ(time.DeltaTime(), 0.0f);
  EXPECT_NEAR(time.UnscaledDeltaTime(), 1.0f / 60.0f, 1e-6f);
  EXPECT_EQ(time.FrameCount(), 120u);

  world->Time().SetTimeScale(-2.0f);
  EXPECT_EQ(time.TimeScale(), 0.0f) << "negative scales are refused";
}

TEST(FrameLoopTest, ChangesDuringTheUpdateWalkNeverDisturbIt) {
  // The first behaviour disables and destroys the second and makes a new object while the update
  // list is being walked: the second must not run, and the new one joins the next frame.
  struct Chain : Behaviour {
    explicit Chain(int& counter) : updates(counter) {}
    Chain* next = nullptr;
    int& updates;
    int spawnedUpdates = 0;
    void Update() override {
      ++updates;
      if (!next) return;
      next->SetEnabled(false);
      world().Destroy(next->gameObject());
      // Clearing the pointer makes this happen once; later updates return early.
      next = nullptr;
      // The new object counts into a member of the first behaviour, which must therefore outlive
      // it.
      world().CreateGameObject("late").AddComponent<Chain>(spawnedUpdates);
    }
  };
  int firstUpdates = 0;
  int secondUpdates = 0;
  testing::TestWorld world;
  Chain& first = world.Create("first").AddComponent<Chain>(firstUpdates);
  first.next = &world.Create("second").AddComponent<Chain>(secondUpdates);
  world.Step();
  EXPECT_EQ(firstUpdates, 1);
  EXPECT_EQ(secondUpdates, 0);
  EXPECT_EQ(first.spawnedUpdates, 0);
  // The second object is gone by the end of the frame and the late one has been added, leaving
  // two.
  EXPECT_EQ(world->Objects().size(), 2u);
  world.Step();
  EXPECT_EQ(firstUpdates, 2);
  EXPECT_EQ(first.spawnedUpdates, 1);
}

}  // namespace
}  // namespace engine
