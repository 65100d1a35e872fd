#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Vector.h"

namespace engine {

// Rotations are unit quaternions; Euler angles are in degrees and applied Z, then X, then Y
// (roll, pitch, yaw), as content authors expect from a Y-up engine.
using Quaternion = glm::quat;

inline const Quaternion QuaternionIdentity{1.0f, 0.0f, 0.0f, 0.0f};

Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
// Euler angles of q in degrees, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);

// The rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
// A zero forward gives the identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vectors::Up);
// Rotates from toward to by at most maxDegreesDelta.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
// The smallest angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion Inverse(const Quaternion& q);

}  // namespace engine
