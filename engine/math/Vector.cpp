/*
 * Vector maths on top of glm, with divisions by a length guarded so that degenerate input still
 * gives a defined result. The functions hold no state; SmoothDamp carries its velocity from call
 * to call through the caller's reference.
 */
#include "engine/math/Vector.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float Magnitude(const Vector3& v) { return std::sqrt(glm::dot(v, v)); }
float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }

Vector3 Normalize(const Vector3& v) {
  const float length = Magnitude(v);
  // Short vectors become exactly zero, which the quaternion builders rely on when they compare the
  // result with Vectors::Zero.
  return length > VectorEpsilon ? v / length : Vectors::Zero;
}

Vector2 Normalize(const Vector2& v) {
  const float length = std::sqrt(glm::dot(v, v));
  return length > VectorEpsilon ? v / length : Vector2{0.0f, 0.0f};
}

bool Approximately(const Vector3& a, const Vector3& b) { return SqrMagnitude(a - b) < VectorEpsilon * VectorEpsilon; }

float Angle(const Vector3& from, const Vector3& to) {
  const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors slightly past 1, where acos would return NaN.
  const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * Mathf::Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  const float unsignedAngle = Angle(from, to);
  // The axis decides only the sign; the size stays the full angle between the vectors. Round (0,
  // 1, 0), turning (0, 0, 1) to (1, 0, 0) gives +90, and the reverse gives -90.
  return Dot(axis, Cross(from, to)) < 0.0f ? -unsignedAngle : unsignedAngle;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  const float lengthSquared = SqrMagnitude(v);
  if (lengthSquared <= maxLength * maxLength) return v;
  // Reached only with a non-zero length, so the division holds: (6, 8, 0) limited to 5 is halved
  // to (3, 4, 0).
  return v * (maxLength / std::sqrt(lengthSquared));
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 toTarget = target - current;
  const float distance = Magnitude(toTarget);
  // The zero test matters for a negative step, which the first comparison lets through even when
  // already at the target.
  if (distance <= maxDistanceDelta || distance == 0.0f) return target;
  return current + toTarget / distance * maxDistanceDelta;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
  const float lengthSquared = SqrMagnitude(onNormal);
  if (lengthSquared < Mathf::Epsilon) return Vectors::Zero;
  // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) gives 6
  // / 4 = 1.5, hence (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / lengthSquared);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }

Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
  // Expects a unit normal, since nothing here divides by its length; one of length 2 would make
  // the correction four times too large.
  return direction - 2.0f * Dot(direction, normal) * normal;
}

Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // Limits the length of the whole offset rather than each component, so diagonal motion is no
  // faster than motion along an axis.
  const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  const Vector3 clampedTarget = current - change;
  const Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vector3 result = clampedTarget + (change + temp) * decay;
  // A positive dot product means the result lies beyond the target as seen from the start; it then
  // stops there with its velocity cleared.
  if (Dot(target - current, result - target) > 0.0f) {
    result = target;
    velocity = Vectors::Zero;
  }
  return result;
}

}  // namespace engine
