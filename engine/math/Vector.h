#pragma once

// Vectors and the helpers the game logic leans on. Space is left-handed with Y up, +Z forward and
// +X right; lengths are metres and every angle is in degrees.

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;

namespace Vectors {
inline constexpr Vector3 Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 One{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Left{-1.0f, 0.0f, 0.0f};
}  // namespace Vectors

// Vectors shorter than this normalise to zero and compare equal.
inline constexpr float VectorEpsilon = 1e-5f;

// False when any component is NaN or infinite.
bool IsFinite(const Vector3& v);

float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
float Distance(const Vector3& a, const Vector3& b);
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);

// The unit vector along v, or zero when v is shorter than VectorEpsilon.
Vector3 Normalize(const Vector3& v);
Vector2 Normalize(const Vector2& v);

// Equal when the difference is shorter than VectorEpsilon.
bool Approximately(const Vector3& a, const Vector3& b);

// Unsigned angle between two directions, 0 to 180; 0 when either is (near) zero.
float Angle(const Vector3& from, const Vector3& to);
// Angle from `from` to `to`, positive when the turn is clockwise looking down `axis`
// (so turning from +Z to +X about +Y is +90).
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

Vector3 ClampMagnitude(const Vector3& v, float maxLength);
// Moves from current toward target by at most maxDistanceDelta, never past it.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
// Lerp with t clamped to [0, 1].
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 Reflect(const Vector3& direction, const Vector3& normal);
Vector3 Scale(const Vector3& a, const Vector3& b);

// Critically damped spring toward target; velocity is carried between calls.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = 1e30f);

}  // namespace engine
