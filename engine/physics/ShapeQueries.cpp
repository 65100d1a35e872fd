/*
 * Answers ray and capsule queries against single Bullet spheres, capsules and boxes with direct
 * geometry. RayHit and CapsuleContact switch on the shape type and pass the work to a helper for
 * that shape; other types return false. A capsule is treated as a segment with a radius: the
 * closest points are found on the segment, then the radii are subtracted, so a negative distance
 * means overlap. Ray directions must be unit length, because the sphere and capsule formulas leave
 * out the division by it and the results are compared as distances. Nothing is kept between calls.
 */
#include "engine/physics/ShapeQueries.h"

#include <algorithm>

namespace engine::bullet {

namespace {

constexpr btScalar Tiny = btScalar(1e-12);

// Projects the point on the segment and clamps to its ends: for a = (0,0,0), b = (0,2,0) and point
// (1,3,0) the ratio 6/4 becomes 1, the end b. A segment of almost no length gives 0, which avoids
// dividing by zero.
btScalar ClosestParameter(const btVector3& a, const btVector3& b, const btVector3& point) {
  const btVector3 d = b - a;
  const btScalar length2 = d.length2();
  if (length2 < Tiny) return 0;
  return btClamped((point - a).dot(d) / length2, btScalar(0), btScalar(1));
}

// Closest points of segments p1q1 and p2q2 (the classic clamped solution of the 2x2 system).
void ClosestPoints(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2, btVector3& c1,
                   btVector3& c2) {
  const btVector3 d1 = q1 - p1;
  const btVector3 d2 = q2 - p2;
  const btVector3 r = p1 - p2;
  const btScalar a = d1.length2();
  const btScalar e = d2.length2();
  const btScalar f = d2.dot(r);
  btScalar s = 0;
  btScalar t = 0;
  if (a < Tiny && e < Tiny) {
    c1 = p1;
    c2 = p2;
    return;
  }
  // The first segment is only a point, so s stays 0 and that point is projected on the second
  // segment.
  if (a < Tiny) {
    t = btClamped(f / e, btScalar(0), btScalar(1));
  } else {
    const btScalar c = d1.dot(r);
    if (e < Tiny) {
      s = btClamped(-c / a, btScalar(0), btScalar(1));
    } else {
      const btScalar b = d1.dot(d2);
      const btScalar denominator = a * e - b * b;
      // A denominator near zero means parallel segments, where many pairs are equally close; s = 0
      // picks one and t follows from it.
      s = denominator > Tiny ? btClamped((b * f - c * e) / denominator, btScalar(0), btScalar(1)) : 0;
      t = (b * s + f) / e;
      // When t falls outside the second segment it is clamped to that end, and s must be solved
      // again for the end point. For (0,0,0)-(4,0,0) and (1,1,0)-(1,3,0), t comes out as -0.5 and
      // becomes 0, and s = 4/16 = 0.25 gives the points (1,0,0) and (1,1,0).
      if (t < 0) {
        t = 0;
        s = btClamped(-c / a, btScalar(0), btScalar(1));
      } else if (t > 1) {
        t = 1;
        s = btClamped((b - c) / a, btScalar(0), btScalar(1));
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

// Fills `out` from the closest points of the capsule axis and the shape's core; `fallback` is the
// normal to use when the two points coincide.
void FromClosestPoints(const btVector3& onAxis, const btVector3& onShape, btScalar radii, const btVector3& fallback,
                       Contact& out) {
  const btVector3 offset = onAxis - onShape;
  const btScalar length = offset.length();
  out.normal = length > btScalar(1e-6) ? offset / length : fallback;
  // Axes 0.8 apart with radii adding up to 1 give -0.2, an overlap of 0.2. The normal points from
  // the shape toward the capsule.
  out.distance = length - radii;
  out.surfaceUp = out.normal.y();
}

// Half of a placed capsule shape's axis, from its centre to one end.
btVector3 HalfAxis(const btCapsuleShape& capsule, const btTransform& pose) {
  btVector3 axis(0, 0, 0);
  // Bullet's half height leaves out the round caps, so the end found here is the centre of a cap.
  axis[capsule.getUpAxis()] = capsule.getHalfHeight();
  return pose.getBasis() * axis;
}

btVector3 ClampToBox(const btVector3& p, const btVector3& h) {
  return {btClamped(p.x(), -h.x(), h.x()), btClamped(p.y(), -h.y(), h.y()), btClamped(p.z(), -h.z(), h.z())};
}

// Box in its own frame: the squared distance from the axis point p(t) to the box is convex in t, so
// its derivative is monotone and bisection on it finds the closest point.
void BoxContact(const Capsule& capsule, const btBoxShape& box, const btTransform& pose, Contact& out) {
  const btVector3 h = box.getHalfExtentsWithMargin();
  const btTransform inverse = pose.inverse();
  const btVector3 a = inverse * capsule.a;
  const btVector3 d = inverse * capsule.b - a;
  // Half the derivative of the squared distance; only its sign is used, so the factor does not
  // matter.
  auto slope = [&](btScalar t) {
    const btVector3 p = a + d * t;
    return (p - ClampToBox(p, h)).dot(d);
  };
  btScalar t = 0;
  if (d.length2() > Tiny && slope(0) < 0) {
    // Still falling or flat at the far end, so that end is closest. If the slope at 0 was not
    // negative, t has stayed 0.
    if (slope(1) <= 0) {
      t = 1;
    } else {
      btScalar low = 0;
      btScalar high = 1;
      // Twenty halvings narrow t to about a millionth of the segment's length.
      for (int i = 0; i < 20; ++i) {
        const btScalar middle = (low + high) * btScalar(0.5);
        (slope(middle) < 0 ? low : high) = middle;
      }
      t = (low + high) * btScalar(0.5);
    }
  }
  const btVector3 p = a + d * t;
  const btVector3 q = ClampToBox(p, h);
  const btScalar gap2 = (p - q).length2();
  if (gap2 > btScalar(1e-12)) {
    const btScalar gap = btSqrt(gap2);
    out.normal = pose.getBasis() * ((p - q) / gap);
    out.distance = gap - capsule.radius;
    // On an edge or corner the normal slants, so the steepest upward value among the touched faces
    // is kept instead. Beyond the top edge of an upright box the normal's y may be 0.7 while
    // surfaceUp is 1. The start of -1 is the lowest value a face can give.
    out.surfaceUp = -1;
    for (int i = 0; i < 3; ++i) {
      if (btFabs(q[i]) < h[i] - btScalar(1e-5)) continue;  // not on this pair of faces
      // Row 1 of the basis holds the world Y part of each box axis; the sign picks which of the
      // two opposite faces is touched.
      const btScalar faceUp = pose.getBasis()[1][i] * (q[i] < 0 ? btScalar(-1) : btScalar(1));
      out.surfaceUp = std::max(out.surfaceUp, faceUp);
    }
    return;
  }
  // The axis reaches inside the box: leave through the nearest face.
  int axis = 0;
  btScalar depth = h[0] - btFabs(p[0]);
  for (int i = 1; i < 3; ++i) {
    const btScalar faceDepth = h[i] - btFabs(p[i]);
    if (faceDepth < depth) {
      depth = faceDepth;
      axis = i;
    }
  }
  btVector3 local(0, 0, 0);
  local[axis] = p[axis] < 0 ? btScalar(-1) : btScalar(1);
  out.normal = pose.getBasis() * local;
  // The capsule has to travel out to the face and then its own radius further. In a box of half
  // size 1, an axis point at (0.8,0,0) has depth 0.2, so a radius of 0.5 gives -0.7.
  out.distance = -depth - capsule.radius;
  out.surfaceUp = out.normal.y();
}

// Ray against a sphere; false when the ray starts inside or misses.
bool RaySphere(const btVector3& origin, const btVector3& direction, const btVector3& centre, btScalar radius,
               btScalar& t) {
  const btVector3 m = origin - centre;
  const btScalar b = m.dot(direction);
  const btScalar c = m.length2() - radius * radius;
  // c is zero or less when the origin is in or on the sphere; a positive b means the ray is
  // heading away from the centre.
  if (c <= 0 || b > 0) return false;
  const btScalar discriminant = b * b - c;
  if (discriminant < 0) return false;
  // The smaller root is the entry point. From 5 m away, straight at a sphere of radius 1, b = -5
  // and c = 24, so t = 5 - 1 = 4.
  t = -b - btSqrt(discriminant);
  return true;
}

bool RayCapsule(const btVector3& origin, const btVector3& direction, const btVector3& a, const btVector3& b,
                btScalar radius, btScalar& t, btVector3& normal) {
  const btVector3 axis = b - a;
  const btVector3 onAxis = a.lerp(b, ClosestParameter(a, b, origin));
  // A start inside the capsule is no hit, as with the sphere; testing here also keeps the side and
  // cap tests from reporting one.
  if ((origin - onAxis).length2() <= radius * radius) return false;
  bool hit = false;
  t = BT_LARGE_FLOAT;
  // The side: the infinite cylinder, kept where the hit projects inside the segment.
  const btScalar axis2 = axis.length2();
  const btVector3 oa = origin - a;
  const btScalar axisDirection = axis.dot(direction);
  const btScalar axisOrigin = axis.dot(oa);
  const btScalar qa = axis2 - axisDirection * axisDirection;
  // qa nears zero when the ray runs along the axis, and axis2 when the capsule is almost a sphere;
  // then only the caps can be hit.
  if (axis2 > Tiny && qa > Tiny) {
    const btScalar qb = axis2 * oa.dot(direction) - axisOrigin * axisDirection;
    const btScalar qc = axis2 * oa.length2() - axisOrigin * axisOrigin - radius * radius * axis2;
    const btScalar discriminant = qb * qb - qa * qc;
    if (discriminant >= 0) {
      const btScalar side = (-qb - btSqrt(discriminant)) / qa;
      const btScalar along = axisOrigin + side * axisDirection;
      // `along` is the position on the axis times the axis length squared, so 0 to axis2 spans the
      // segment without a division.
      if (side >= 0 && along > 0 && along < axis2) {
        t = side;
        normal = (oa + direction * side - axis * (along / axis2)) / radius;
        hit = true;
      }
    }
  }
  // The caps are tested as whole spheres. The part of a sphere inside the cylinder cannot win,
  // since the ray meets the side before it and the smallest t is kept.
  for (const btVector3* cap : {&a, &b}) {
    btScalar capT;
    if (RaySphere(origin, direction, *cap, radius, capT) && capT < t) {
      t = capT;
      normal = (origin + direction * capT - *cap) / radius;
      hit = true;
    }
  }
  return hit;
}

bool RayBox(const btVector3& origin, const btVector3& direction, const btBoxShape& box, const btTransform& pose,
            btScalar& t, btVector3& normal) {
  const btVector3 h = box.getHalfExtentsWithMargin();
  // The ray is moved into the box's frame. Rotation and translation keep lengths, so the distance
  // found there holds in world space.
  const btVector3 o = pose.invXform(origin);
  const btVector3 d = pose.getBasis().transpose() * direction;
  btScalar enter = -BT_LARGE_FLOAT;
  btScalar leave = BT_LARGE_FLOAT;
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: the ray is between them all the way or misses, and dividing
    // by d[i] is avoided.
    if (btFabs(d[i]) < Tiny) {
      if (o[i] < -h[i] || o[i] > h[i]) return false;
      continue;
    }
    btScalar near = (-h[i] - o[i]) / d[i];
    btScalar far = (h[i] - o[i]) / d[i];
    if (near > far) std::swap(near, far);
    // The ray is inside the box only once it has entered all three slabs, so the latest entry
    // counts, and its axis names the face that is hit.
    if (near > enter) {
      enter = near;
      enterAxis = i;
    }
    leave = std::min(leave, far);
    if (enter > leave) return false;
  }
  if (enter < 0 || enterAxis < 0) return false;  // behind, or starting inside
  btVector3 local(0, 0, 0);
  // The normal faces against the ray: travelling along +x from x = -3 to a box of half size 1, it
  // enters at t = 2 with normal (-1,0,0).
  local[enterAxis] = d[enterAxis] > 0 ? btScalar(-1) : btScalar(1);
  t = enter;
  normal = pose.getBasis() * local;
  return true;
}

}  // namespace

bool RayHit(const btVector3& origin, const btVector3& direction, btScalar maxDistance, const btCollisionShape& shape,
            const btTransform& pose, btScalar& distance, btVector3& normal) {
  bool hit = false;
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar radius = static_cast<const btSphereShape&>(shape).getRadius();
      hit = RaySphere(origin, direction, pose.getOrigin(), radius, distance);
      if (hit) normal = (origin + direction * distance - pose.getOrigin()) / radius;
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const btVector3 halfAxis = HalfAxis(capsule, pose);
      hit = RayCapsule(origin, direction, pose.getOrigin() - halfAxis, pose.getOrigin() + halfAxis,
                       capsule.getRadius(), distance, normal);
      break;
    }
    case BOX_SHAPE_PROXYTYPE:
      hit = RayBox(origin, direction, static_cast<const btBoxShape&>(shape), pose, distance, normal);
      break;
    default:
      return false;
  }
  // `distance` and `normal` may already be written when a hit beyond `maxDistance` is turned down,
  // so they have meaning only when this returns true.
  return hit && distance <= maxDistance;
}

// True means the shape type is supported, not that the two touch: a separated pair also returns
// true, with a positive `out.distance`.
bool CapsuleContact(const Capsule& capsule, const btCollisionShape& shape, const btTransform& pose, Contact& out) {
  const btVector3 up(0, 1, 0);
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      const auto& sphere = static_cast<const btSphereShape&>(shape);
      const btVector3& centre = pose.getOrigin();
      const btVector3 onAxis = capsule.a.lerp(capsule.b, ClosestParameter(capsule.a, capsule.b, centre));
      // When the sphere's centre lies on the capsule's axis there is no direction between them, so
      // the normal falls back to straight up.
      FromClosestPoints(onAxis, centre, capsule.radius + sphere.getRadius(), up, out);
      return true;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& other = static_cast<const btCapsuleShape&>(shape);
      const btVector3 halfAxis = HalfAxis(other, pose);
      btVector3 onAxis;
      btVector3 onOther;
      ClosestPoints(capsule.a, capsule.b, pose.getOrigin() - halfAxis, pose.getOrigin() + halfAxis, onAxis, onOther);
      // Coincident axes (two controllers spawned on one spot) part sideways, never vertically.
      FromClosestPoints(onAxis, onOther, capsule.radius + other.getRadius(), btVector3(1, 0, 0), out);
      return true;
    }
    case BOX_SHAPE_PROXYTYPE:
      BoxContact(capsule, static_cast<const btBoxShape&>(shape), pose, out);
      return true;
    default:
      return false;
  }
}

}  // namespace engine::bullet
