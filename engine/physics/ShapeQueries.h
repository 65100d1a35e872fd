#pragma once

// Closed-form contacts and ray hits for the primitive shapes our colliders make. The character
// controller, the ray casts and the sphere overlaps use them instead of Bullet's generic convex
// algorithms (GJK sweeps and casts, a microsecond or more each; see BUILD-NOTES.md): these cost tens
// of nanoseconds, and Bullet still finds the candidates through its broadphase.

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

// Where a ray from `origin` along the unit `direction` first enters `shape` within maxDistance.
// A ray that starts inside a shape does not hit it (a shot from inside a body leaves it unhurt).
bool RayHit(const btVector3& origin, const btVector3& direction, btScalar maxDistance, const btCollisionShape& shape,
            const btTransform& pose, btScalar& distance, btVector3& normal);

}  // namespace engine::bullet
