#pragma once

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

float Clamp(float value, float min, float max);
float Clamp01(float value);
int Clamp(int value, int min, int max);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float MoveTowardsAngle(float current, float target, float maxDelta);
float LerpAngle(float a, float b, float t);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed = 1e30f);
float Repeat(float t, float length);
float PingPong(float t, float length);
float Sign(float value);  // 1 for zero and positive values, -1 for negative ones
bool Approximately(float a, float b);

}  // namespace engine::Mathf
