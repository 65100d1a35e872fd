/*
 * Builds, blends and measures rotations with glm, taking degrees from callers and converting to
 * radians inside. Axes and directions too short to normalise are caught before they can produce
 * NaN. LookRotation falls back on FromToRotation when up gives no usable right axis, and
 * RotateTowards uses Angle to turn a limit in degrees into a blend fraction.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 unitAxis = Normalize(axis);
  if (unitAxis == Vectors::Zero) return QuaternionIdentity;
  return glm::angleAxis(degrees * Mathf::Deg2Rad, unitAxis);
}

Quaternion Euler(float x, float y, float z) {
  // The rightmost factor acts first, so the order of this product is what makes Z apply before X
  // and X before Y.
  return AngleAxis(y, Vectors::Up) * AngleAxis(x, Vectors::Right) * AngleAxis(z, Vectors::Forward);
}

Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vector3 EulerAngles(const Quaternion& q) {
  // Inverse of Euler(): q = Ry * Rx * Rz, read off the rotation matrix.
  const float sinX = Mathf::Clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
  float x;
  float y;
  float z;
  // Past about 89.2 degrees of pitch, Y and Z turn round almost the same axis and can't be told
  // apart reliably.
  if (std::fabs(sinX) > 0.9999f) {
    // Gimbal lock: put all the remaining turn into Y.
    x = std::copysign(90.0f, sinX);
    y = std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * Mathf::Rad2Deg;
    z = 0.0f;
  } else {
    x = std::asin(sinX) * Mathf::Rad2Deg;
    y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * Mathf::Rad2Deg;
    z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * Mathf::Rad2Deg;
  }
  auto wrap = [](float a) {
    const float r = Mathf::Repeat(a, 360.0f);
    // A tiny negative angle from rounding would wrap to almost 360; it reads as 0 instead.
    return r >= 359.9995f ? 0.0f : r;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 z = Normalize(forward);
  if (z == Vectors::Zero) return QuaternionIdentity;
  Vector3 x = Normalize(Cross(up, z));
  if (x == Vectors::Zero) {
    // Forward is parallel to up: any right axis works; pick one that keeps the turn minimal.
    return FromToRotation(Vectors::Forward, z);
  }
  // Recomputed from the other two axes, since `up` need not be perpendicular to `forward`.
  const Vector3 y = Cross(z, x);
  const glm::mat3 basis(x, y, z);
  return glm::normalize(glm::quat_cast(basis));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence the absolute value; the cap keeps rounding from pushing
  // acos out of its domain.
  const float dot = std::fmin(std::fabs(glm::dot(a, b)), 1.0f);
  return dot > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(dot) * Mathf::Rad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Angle reports exactly 0 below roughly 0.16 degrees, so this snaps to the goal and also avoids
  // dividing by zero.
  if (angle == 0.0f) return to;
  return glm::normalize(glm::slerp(from, to, std::fmin(1.0f, maxDegreesDelta / angle)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = Normalize(from);
  const Vector3 b = Normalize(to);
  if (a == Vectors::Zero || b == Vectors::Zero) return QuaternionIdentity;
  const float cosine = Dot(a, b);
  if (cosine < -0.999999f) {
    // Opposite directions: turn half way round any axis perpendicular to `from`.
    Vector3 axis = Cross(Vectors::Right, a);
    // When `from` lies along the X axis the first cross product vanishes, so Y supplies the
    // perpendicular.
    if (SqrMagnitude(axis) < 1e-6f) axis = Cross(Vectors::Up, a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 axis = Cross(a, b);
  // Normalising (1 + cosine, cross product) yields the half-angle form without trigonometry: at 90
  // degrees, w = 1 becomes 0.707, the cosine of 45.
  return glm::normalize(Quaternion(1.0f + cosine, axis.x, axis.y, axis.z));
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

}  // namespace engine
