/*
 * Drives coroutine routines through a test world frame by frame and checks when they resume, stop
 * and finish. Host appends a word to its steps list at each stage, so the list shows how far a
 * routine has come, while ActiveCount shows whether the scheduler still holds it. StartRoutine
 * runs the body up to its first wait; after that, stepping the world moves it on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// A behaviour that runs routines handed to it and records their steps.
class Host : public Behaviour {
 public:
  std::vector<std::string> steps;

  // The wait factory is a parameter, so one body serves both scaled and real-time waits; each pass
  // records its step before it waits.
  Routine Steps(detail::WaitAwaiter (*wait)(float), float seconds, int count) {
    for (int i = 0; i < count; ++i) {
      steps.push_back("step" + std::to_string(i));
      co_await wait(seconds);
    }
    steps.push_back("end");
  }
  Routine Inner() {
    steps.push_back("inner start");
    co_await NextFrame();
    steps.push_back("inner end");
  }
  Routine Outer() {
    steps.push_back("outer start");
    co_await Inner();
    steps.push_back("outer end");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  testing::TestWorld world;
  // Declared after world because members are initialised in that order and this initialiser uses
  // it.
  Host& host = world.Create("host").AddComponent<Host>();
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndAZeroWaitYieldsOnce) {
  host.StartRoutine(host.Steps(WaitForSeconds, 0.0f, 2));
  EXPECT_EQ(host.steps, (std::vector<std::string>{"step0"}));
  world.Step();
  EXPECT_EQ(host.steps.size(), 2u);
  world.Step();
  EXPECT_EQ(host.steps.back(), "end");
  EXPECT_EQ(world->Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsRunOn) {
  Host& realHost = world.Create("real").AddComponent<Host>();
  host.StartRoutine(host.Steps(WaitForSeconds, 0.5f, 1));
  realHost.StartRoutine(realHost.Steps(WaitForSecondsRealtime, 0.5f, 1));
  world->Time().SetTimeScale(0.0f);
  world.StepSeconds(1.0f);
  EXPECT_EQ(host.steps.back(), "step0");
  EXPECT_EQ(realHost.steps.back(), "end");

  world->Time().SetTimeScale(1.0f);
  // 0.45 s falls short of the 0.5 s wait, and the next 0.1 s brings the total to 0.55 s; the
  // second spent at scale zero counts for nothing.
  world.StepSeconds(0.45f);
  EXPECT_EQ(host.steps.back(), "step0");
  world.StepSeconds(0.1f);
  EXPECT_EQ(host.steps.back(), "end");
}

TEST_F(RoutineTest, RoutineStopsWithItsHost) {
  struct Case {
    const char* what;
    void (*stop)(Host&);
  };
  const Case cases[] = {
      {"disabled", [](Host& h) { h.SetEnabled(false); }},
      {"deactivated", [](Host& h) { h.gameObject().SetActive(false); }},
      {"destroyed", [](Host& h) { h.world().Destroy(h.gameObject()); }},
      {"stopped by handle", [](Host& h) { h.StopAllRoutines(); }},
  };
  for (const Case& c : cases) {
    testing::TestWorld w;
    Host& h = w.Create("host").AddComponent<Host>();
    h.StartRoutine(h.Steps(WaitForSeconds, 0.1f, 100));
    w.Step();
    c.stop(h);
    // A hundred waits take at least a hundred frames, so 31 frames cannot finish the routine; a
    // count of zero must come from the stop.
    w.Step(30);
    EXPECT_EQ(w->Routines().ActiveCount(), 0u) << c.what;
  }
}

TEST_F(RoutineTest, StopByHandleEndsOnlyThatRoutine) {
  RoutineHandle first = host.StartRoutine(host.Steps(WaitForSeconds, 0.0f, 100));
  host.StartRoutine(host.Steps(WaitForSeconds, 0.0f, 100));
  EXPECT_EQ(world->Routines().ActiveCount(), 2u);
  host.StopRoutine(first);
  EXPECT_FALSE(first);
  world.Step();
  EXPECT_EQ(world->Routines().ActiveCount(), 1u);
}

TEST_F(RoutineTest, ConditionIsCheckedOnceAFrameFromTheNextFrame) {
  int checks = 0;
  bool open = false;
  // A lambda coroutine reads its captures from the closure object, which therefore has to be a
  // named local that outlives the routine's steps.
  auto waiter = [&]() -> Routine {
    co_await WaitUntil([&] {
      ++checks;
      return open;
    });
    host.steps.push_back("through");
  };
  host.StartRoutine(waiter());
  EXPECT_EQ(checks, 0);
  world.Step(3);
  EXPECT_EQ(checks, 3);
  open = true;
  world.Step();
  EXPECT_EQ(host.steps, (std::vector<std::string>{"through"}));
}

TEST_F(RoutineTest, WaitsForAnAsynchronousOperation) {
  AsyncOperation operation;
  auto waiter = [&]() -> Routine {
    co_await operation;
    host.steps.push_back("loaded");
  };
  host.StartRoutine(waiter());
  world.Step(5);
  EXPECT_TRUE(host.steps.empty());
  operation.SetProgress(0.5f);
  operation.Complete();
  EXPECT_FLOAT_EQ(operation.Progress(), 1.0f);
  world.Step();
  EXPECT_EQ(host.steps, (std::vector<std::string>{"loaded"}));
}

TEST_F(RoutineTest, AwaitedRoutineRunsAsAStageOfTheOuterOne) {
  host.StartRoutine(host.Outer());
  EXPECT_EQ(host.steps, (std::vector<std::string>{"outer start", "inner start"}));
  world.Step();
  // Inner's end resumes Outer within the same frame, so a single step records both endings.
  EXPECT_EQ(host.steps, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
  EXPECT_EQ(world->Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, NotStartedOnAnInactiveHost) {
  LogCapture log;
  host.SetEnabled(false);
  EXPECT_FALSE(host.StartRoutine(host.Steps(WaitForSeconds, 0.0f, 1)));
  // Calling Steps only creates the coroutine; the empty list shows that its body never ran.
  EXPECT_TRUE(host.steps.empty());
  EXPECT_TRUE(log.Contains("Routine not started"));
}

}  // namespace
}  // namespace engine
