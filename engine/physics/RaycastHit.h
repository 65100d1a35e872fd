#pragma once

#include "engine/math/Vector.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// What a ray cast or sphere cast hit. The pointers stay valid until the end of the frame (objects
// are destroyed at its end), so hold a Ref to keep one longer.
struct RaycastHit {
  Vector3 point{0.0f};   // world position of the contact
  Vector3 normal{0.0f};  // unit surface normal at the contact, facing the caster
  float distance = 0.0f;  // m, from the origin along the direction
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the rigid body the collider moves with, if any
  // The rigid body's transform when the collider belongs to one, otherwise the collider's own.
  Transform* transform = nullptr;
};

}  // namespace engine
