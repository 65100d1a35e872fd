#pragma once

// Shared by the physics sources only: conversions between our types and Bullet's, and the
// categories that keep query-only objects out of Bullet's persistent pairs. Never include it from a
// public physics header, so that game code does not compile Bullet's headers.

#include <btBulletDynamicsCommon.h>

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine::bullet {

inline btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Broadphase categories. Bullet only pairs objects whose categories accept each other, and every
// pair it keeps costs narrow-phase work in each step. Static colliders and character controllers
// never pair with each other (controllers collide through their own analytic sweep), so a crowd on
// a floor costs nothing in the step; only rigid bodies and triggers form pairs. A kinematic body
// gets no response from anything that does not move by physics, so it pairs only with dynamic
// bodies and triggers: a kinematic prop resting on a floor costs nothing either.
enum Category : int {
  StaticCategory = 1 << 0,
  DynamicCategory = 1 << 1,
  ControllerCategory = 1 << 2,
  TriggerCategory = 1 << 3,
  KinematicCategory = 1 << 4,
};
inline constexpr int StaticMask = DynamicCategory;
inline constexpr int DynamicMask =
    StaticCategory | DynamicCategory | ControllerCategory | TriggerCategory | KinematicCategory;
inline constexpr int KinematicMask = DynamicCategory | TriggerCategory;
inline constexpr int ControllerMask = DynamicCategory | TriggerCategory;
inline constexpr int TriggerMask = DynamicCategory | ControllerCategory | KinematicCategory;

// What a btCollisionObject's user pointer holds, stored in its user index.
enum class Owner : int { Collider = 1, Rigidbody = 2 };

// "(x, y, z)" for log lines.
std::string Describe(const Vector3& v);

}  // namespace engine::bullet
