#pragma once

// Closed-form contacts between a capsule and the primitive shapes our colliders make. The character
// controller and the sphere queries use them instead of Bullet's generic convex sweeps, which cost
// several microseconds each (see BUILD-NOTES.md); these cost tens of nanoseconds.

#include <btBulletCollisionCommon.h>

namespace engine::bullet {

// A segment swept by a sphere; a sphere is a capsule whose ends coincide.
struct Capsule {
  btVector3 a;
  btVector3 b;
  btScalar radius;
};

struct Contact {
  btVector3 normal;    // unit, pointing from the shape toward the capsule
  btScalar distance;   // between the surfaces; negative when they overlap
  // The most upward-facing surface normal's Y at the shape's contact point. It differs from
  // normal.y at a box's edges: a capsule resting on a ledge's edge touches it at a slant, yet stands
  // on the flat top, so walkability is judged by this.
  btScalar surfaceUp;
};

// The contact of `capsule` with `shape` placed at `pose`. False for shape types our colliders never
// make (the caller then ignores the shape).
bool CapsuleContact(const Capsule& capsule, const btCollisionShape& shape, const btTransform& pose, Contact& out);

}  // namespace engine::bullet
