/*
 * Drives a bounded timer and an unbounded stopwatch through manual ticks, so the results depend on
 * neither a world nor a real clock.
 */
#include <gtest/gtest.h>

#include "game/core/MyTimer.h"
#include "game/core/StopWatch.h"

TEST(MyTimerTest, CountsUpToTheLimitOnlyWhileActive) {
  MyTimer timer(2.0f, 0.0f, true);
  // Three half-second ticks reach 1.5 of the 2-second limit and the fourth lands exactly on it.
  for (int i = 0; i < 3; ++i) timer.Tick(0.5f);
  EXPECT_FALSE(timer.Finished());
  timer.Tick(0.5f);
  EXPECT_TRUE(timer.Finished());
  timer.Tick(0.5f);
  EXPECT_FLOAT_EQ(timer.Time(), 2.0f) << "counting stops at the limit";

  timer.Reset();
  timer.Stop();
  timer.Tick(1.0f);
  EXPECT_EQ(timer.Time(), 0.0f);
  timer.Reset();
  EXPECT_FALSE(timer.IsActive()) << "Reset keeps it stopped";

  EXPECT_TRUE(MyTimer(0.5f, 0.5f, true).Finished()) << "started at its limit";
}

TEST(StopWatchTest, HasNoUpperBound) {
  StopWatch watch(10.0f, true);
  EXPECT_TRUE(watch.Check(10.0f));
  watch.Tick(100.0f);
  EXPECT_FLOAT_EQ(watch.Time(), 110.0f);
  watch.Stop();
  watch.Tick(1.0f);
  EXPECT_FLOAT_EQ(watch.Time(), 110.0f);
  watch.Reset();
  EXPECT_FALSE(watch.Check(0.1f));
}
