/*
 * Checks vector helpers on ordinary values and at the edges where they could divide by zero,
 * overshoot or lose the sign, such as zero-length vectors, opposite directions and targets already
 * reached.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector.h"

namespace engine {
namespace {

TEST(VectorTest, AnglesAndSigns) {
  struct Case {
    Vector3 from, to, axis;
    float angle, signedAngle;
  };
  const Case cases[] = {
      {Vectors::Forward, Vectors::Right, Vectors::Up, 90.0f, 90.0f},  // clockwise seen from above
      {Vectors::Forward, Vectors::Left, Vectors::Up, 90.0f, -90.0f},
      {Vectors::Forward, Vectors::Back, Vectors::Up, 180.0f, 180.0f},
      {Vectors::Forward, {1, 0, 1}, Vectors::Up, 45.0f, 45.0f},
      {Vectors::Forward, Vectors::Zero, Vectors::Up, 0.0f, 0.0f},  // degenerate: no angle
  };
  for (const Case& c : cases) {
    // The signed angle has the size of the plain one; the axis decides only its sign.
    EXPECT_NEAR(Angle(c.from, c.to), c.angle, 1e-3f);
    EXPECT_NEAR(SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-3f);
  }
}

TEST(VectorTest, MoveTowardsNeverOvershoots) {
  const Vector3 target{3, 0, 4};
  Vector3 position{0, 0, 0};
  position = MoveTowards(position, target, 2.0f);
  // The start is 5 away from (3, 0, 4), so a step of 2 leaves 3.
  EXPECT_NEAR(Distance(position, target), 3.0f, 1e-5f);
  position = MoveTowards(position, target, 100.0f);
  EXPECT_EQ(position, target);
  EXPECT_EQ(MoveTowards(target, target, 1.0f), target);
}

TEST(VectorTest, SafeNormaliseClampAndEquality) {
  EXPECT_EQ(Normalize(Vector3{1e-6f, 0, 0}), Vectors::Zero);
  EXPECT_NEAR(Magnitude(Normalize(Vector3{0, 3, 4})), 1.0f, 1e-6f);
  // (0, 3, 4) has length 5 and is cut to 2, while (0, 0.3, 0.4) has length 0.5 and must come back
  // unchanged.
  EXPECT_NEAR(Magnitude(ClampMagnitude({0, 3, 4}, 2.0f)), 2.0f, 1e-5f);
  EXPECT_EQ(ClampMagnitude({0, 0.3f, 0.4f}, 2.0f), (Vector3{0, 0.3f, 0.4f}));
  EXPECT_TRUE(Approximately(Vector3{1, 2, 3}, Vector3{1, 2, 3.000001f}));
  EXPECT_FALSE(Approximately(Vector3{1, 2, 3}, Vector3{1, 2, 3.001f}));
  EXPECT_EQ(Lerp(Vectors::Zero, Vectors::One, 2.0f), Vectors::One) << "lerp clamps t";
}

TEST(VectorTest, SmoothDampSettlesWithoutOvershoot) {
  Vector3 position{0, 0, 0};
  Vector3 velocity{0, 0, 0};
  const Vector3 target{10, 0, 0};
  float furthest = 0.0f;
  for (int i = 0; i < 600; ++i) {
    // The velocity carries the motion from call to call, so it must live outside the loop; 600
    // steps of 1/60 s make 10 s.
    position = SmoothDamp(position, target, velocity, 0.3f, 1.0f / 60.0f);
    furthest = std::max(furthest, position.x);
  }
  EXPECT_NEAR(position.x, 10.0f, 1e-3f);
  EXPECT_LE(furthest, 10.0f);
}

}  // namespace
}  // namespace engine
