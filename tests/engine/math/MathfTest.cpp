/*
 * Checks scalar helpers at their edges: steps that would pass the target, factors outside 0 to 1,
 * empty ranges and angles that wrap at 360 degrees.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(MathfTest, ScalarHelpers) {
  EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
  EXPECT_EQ(Mathf::MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
  EXPECT_EQ(Mathf::MoveTowards(0.0f, -1.0f, 0.25f), -0.25f);
  EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
  // Equal bounds would divide by zero, so the expected result is a plain 0.
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 9.0f), 0.0f);
  // Going up from 350 to 10 crosses 360: 10 - 350 = -340, and adding 360 gives 20.
  EXPECT_NEAR(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f, 1e-4f);
  EXPECT_NEAR(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f, 1e-4f);
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
}

TEST(MathfTest, SmoothDampStopsAtTheTargetAndIsSafeAtZeroDelta) {
  float value = 0.0f;
  float velocity = 0.0f;
  for (int i = 0; i < 600; ++i) value = Mathf::SmoothDamp(value, 1.0f, velocity, 0.2f, 1.0f / 60.0f);
  EXPECT_NEAR(value, 1.0f, 1e-4f);
  value = Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.2f, 0.0f);
  EXPECT_FALSE(std::isnan(value));
}

}  // namespace
}  // namespace engine
