/*
 * Scalar helpers for clamping, interpolation, wrapping and damping; SmoothDamp keeps its velocity
 * in the caller's variable between calls. The angle functions work in degrees and go through
 * DeltaAngle, so they take the short way round.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine::Mathf {

float Clamp(float value, float min, float max) { return std::max(min, std::min(max, value)); }
int Clamp(int value, int min, int max) { return std::max(min, std::min(max, value)); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// Rounding down wraps negative input upwards: -30 with length 360 gives 330. The clamp catches
// rounding just outside the range.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float PingPong(float t, float length) {
  // One full swing is twice the length: with length 3, t = 4 gives 3 - |4 - 3| = 2, on the way
  // back.
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // Aims at the equivalent angle on the near side, so the result may leave [0, 360): 350 towards
  // 10 by 15 gives 365.
  return MoveTowards(current, current + delta, maxDelta);
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  // The closed form of a critically damped spring, approximated as in the usual game-engine helper.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  const float clampedTarget = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = clampedTarget + (change + temp) * decay;
  // Never overshoot the original target.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = 0.0f;
  }
  return result;
}

float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

bool Approximately(float a, float b) {
  // The tiny floor keeps the tolerance above zero, without which the strict comparison would call
  // 0 and 0 different.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

}  // namespace engine::Mathf
