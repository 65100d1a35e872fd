/*
 * Checks that rotations built from a direction, from Euler angles or from a pair of vectors turn
 * the axis vectors as expected, and that stepping towards a rotation stops there.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(QuaternionTest, LookRotationOfRightIsAQuarterTurnAboutUp) {
  const Quaternion look = LookRotation(Vectors::Right);
  ExpectNear(EulerAngles(look), {0, 90, 0});
  ExpectNear(look * Vectors::Forward, Vectors::Right);
  ExpectNear(look * Vectors::Right, Vectors::Back);
  EXPECT_NEAR(Angle(look, Euler(0, 90, 0)), 0.0f, 1e-3f);
  // Degenerate inputs stay safe.
  EXPECT_NEAR(Angle(LookRotation(Vectors::Zero), QuaternionIdentity), 0.0f, 1e-3f);
  // Up is parallel to the usual up reference, so a cross product with it vanishes and another side
  // axis is needed.
  ExpectNear(LookRotation(Vectors::Up) * Vectors::Forward, Vectors::Up);
}

TEST(QuaternionTest, RotateTowardsTurnsAtMostTheStep) {
  const Quaternion from = QuaternionIdentity;
  const Quaternion to = Euler(0, 90, 0);
  const Quaternion step = RotateTowards(from, to, 10.0f);
  EXPECT_NEAR(Angle(from, step), 10.0f, 1e-2f);
  EXPECT_NEAR(Angle(step, to), 80.0f, 1e-2f);
  ExpectNear(EulerAngles(step), {0, 10, 0}, 1e-2f);
  EXPECT_NEAR(Angle(RotateTowards(from, to, 200.0f), to), 0.0f, 1e-3f) << "never past the target";
}

TEST(QuaternionTest, EulerRoundTripsAndAppliesYawPitchRollInOrder) {
  const Vector3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 270, 0}, {10, 20, 30}, {350, 45, 5}};
  for (const Vector3& euler : cases) {
    // Rotations are compared, not angles, because different Euler triples can describe the same
    // rotation.
    const Vector3 back = EulerAngles(Euler(euler));
    EXPECT_NEAR(Angle(Euler(back), Euler(euler)), 0.0f, 1e-2f) << euler.x << "," << euler.y << "," << euler.z;
  }
  // Pitching down 90 degrees points forward at the ground.
  ExpectNear(Euler(90, 0, 0) * Vectors::Forward, Vectors::Down);
  // Opposite vectors have a zero cross product, so it offers no rotation axis; a half turn must
  // still come out.
  ExpectNear(FromToRotation(Vectors::Forward, Vectors::Back) * Vectors::Forward, Vectors::Back);
}

}  // namespace
}  // namespace engine
