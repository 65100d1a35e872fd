/*
 * Runs the physics of one world: it answers ray, sweep and overlap queries, keeps the lists of
 * stand-alone colliders and rigid bodies, and advances the simulation. FixedStep copies changed
 * transforms into Bullet, steps it, copies the poses of moving bodies back, and then compares the
 * trigger pairs now touching with those of the step before to call OnTriggerEnter for the new
 * ones. Queries read Bullet's side without syncing first, so a wall moved through its transform is
 * found at its old place until SyncToBullet has run.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ShapeQueries.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bullet::Describe;
using bullet::FromBullet;
using bullet::ToBullet;

namespace {

// Rays longer than this are cut short: Bullet's float fractions lose centimetres beyond it.
constexpr float MaximumRayLength = 10000.0f;

// A cast's arguments after checking: the direction has unit length, so distances along the ray are
// in metres, and to equals from + direction * length.
struct Ray {
  btVector3 from;
  btVector3 to;
  btVector3 direction;  // unit
  float length;
};

// Validates a cast's arguments; false (with a log line for nonsense) when nothing can be hit.
bool PrepareRay(const char* query, const Vector3& origin, const Vector3& direction, float maxDistance, Ray& ray) {
  // Infinity passes as maxDistance, as it is cut to MaximumRayLength below; just NaN is refused.
  if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance)) {
    Log::Error("PhysicsWorld::", query, " from ", Describe(origin), " along ", Describe(direction), " up to ",
               maxDistance, ": non-finite input; the query is refused");
    return false;
  }
  const float length = Magnitude(direction);
  // A direction this short cannot be normalised reliably.
  if (length < VectorEpsilon) {
    Log::Error("PhysicsWorld::", query, " from ", Describe(origin), ": the direction is zero; the query is refused");
    return false;
  }
  // Without a log line, because a distance of zero or less is no nonsense; it simply reaches
  // nothing.
  if (maxDistance <= 0.0f) return false;
  ray.length = std::min(maxDistance, MaximumRayLength);
  // The direction's own length does not stretch the ray: (0, 0, 2) with a maxDistance of 5 becomes
  // (0, 0, 1) and ends 5 m from the origin.
  ray.direction = ToBullet(direction / length);
  ray.from = ToBullet(origin);
  ray.to = ray.from + ray.direction * ray.length;
  return true;
}

// True means the query must stop, the opposite sense of PrepareRay. A radius of exactly zero is
// accepted.
bool RefuseSphere(const char* query, const Vector3& center, float radius) {
  if (IsFinite(center) && std::isfinite(radius) && radius >= 0.0f) return false;
  Log::Error("PhysicsWorld::", query, " at ", Describe(center), " with radius ", radius,
             ": the centre must be finite and the radius finite and not negative; the query is refused");
  return true;
}

void FillHit(RaycastHit& hit, Collider& collider, const btVector3& point, const btVector3& normal, float distance) {
  hit.point = FromBullet(point);
  hit.normal = Normalize(FromBullet(normal));
  hit.distance = distance;
  hit.collider = &collider;
  hit.rigidbody = collider.AttachedRigidbody();
  // A hit on a part of a rigid body reports the body's transform, which may sit on a parent
  // object; hit.collider still tells which part it was.
  hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &collider.transform();
}

// The broadphase-level half of a sweep's filter: rigid bodies pass, since their parts are checked
// one by one as Bullet reports them.
template <class Accept>
bool ProxyPasses(const btBroadphaseProxy& proxy, const Accept& accept) {
  const auto& object = *static_cast<const btCollisionObject*>(proxy.m_clientObject);
  // The user pointer of any other object is no Collider, so it must not reach the cast below.
  if (object.getUserIndex() != static_cast<int>(bullet::Owner::Collider)) return true;
  return accept(*ColliderFromUserPointer(object.getUserPointer()));
}

// Which colliders a query may report.
struct QueryFilter {
  std::uint32_t mask;
  bool hitTriggers;
  bool operator()(const Collider& collider) const {
    // Layer 3 passes with mask 8, since 8 >> 3 leaves bit 0 set. The shift is defined for layers 0
    // to 31.
    const auto layer = static_cast<unsigned>(collider.gameObject().Layer());
    return ((mask >> layer) & 1u) != 0 && (hitTriggers || !collider.IsTrigger());
  }
};

// For a compound Bullet puts the child's index into m_triangleIndex; a plain shape comes without
// info and gives -1, which ColliderOf accepts.
int PartOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Walks the broadphase boxes a ray crosses and tests each accepted collider shape in closed form,
// which is a few times cheaper per candidate than Bullet's rayTest with its generic convex cast.
// hit(collider, distance, normal) returns the distance still worth searching.
template <class OnHit>
class RayVisitor final : public btBroadphaseRayCallback {
 public:
  RayVisitor(const Ray& ray, QueryFilter accept, OnHit onHit) : _ray(ray), _accept(accept), _onHit(onHit) {
    for (int i = 0; i < 3; ++i) {
      // Bullet's box test multiplies by these inverses, so an axis the ray does not move along
      // gets a huge value instead of a division by zero. The signs pick the side of a box the ray
      // enters first.
      m_rayDirectionInverse[i] = ray.direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / ray.direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // The broadphase walk keeps the full length, while _reach, used for the exact tests, can
    // shrink as hits come in.
    m_lambda_max = ray.length;
    _reach = ray.length;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    ForEachColliderShape(object, [this](Collider* collider, const btCollisionShape& shape, const btTransform& pose) {
      Test(collider, shape, pose);
    });
    return true;
  }

 private:
  void Test(Collider* collider, const btCollisionShape& shape, const btTransform& pose) {
    // The filter runs per shape, so the parts of one body can be accepted or refused separately.
    if (!collider || !_accept(*collider)) return;
    btScalar distance;
    btVector3 normal;
    if (bullet::RayHit(_ray.from, _ray.direction, _reach, shape, pose, distance, normal)) {
      // The callback decides how far to go on looking: Raycast returns its nearest distance so
      // that farther shapes drop out, RaycastAll returns the full length to keep them.
      _reach = _onHit(*collider, distance, normal);
    }
  }

  // Held by reference, so the caller's Ray must outlive the visitor.
  const Ray& _ray;
  QueryFilter _accept;
  OnHit _onHit;
  btScalar _reach;
};

// Whether `capsule` touches or overlaps `shape` placed at `pose`: what the overlap queries list.
bool Touches(const bullet::Capsule& capsule, const btCollisionShape& shape, const btTransform& pose) {
  bullet::Contact contact;
  // Contact also reports shapes a gap apart; a distance of zero is a touch and a negative one an
  // overlap.
  return bullet::CapsuleContact(capsule, shape, pose, contact) && contact.distance <= 0;
}

// Keeps the nearest collider the sphere enters along its way. One the sphere already touches where
// it starts is skipped, as a ray skips a shape it starts inside. Bullet reports such a shape at
// fraction 0 or not at all, depending on rounding and on the direction of travel, so a sphere
// standing in the floor would hit it at random; and a zero fraction alone cannot tell it from a
// shape met at once just outside the start. So the exact contact at the start decides: the test
// OverlapSphere makes there.
class ClosestSweepCallback final : public btCollisionWorld::ConvexResultCallback {
 public:
  ClosestSweepCallback(QueryFilter accept, const bullet::Capsule& start) : _accept(accept), _start(start) {}

  // Colliders standing alone are filtered here before the costly sweep; bodies get through and are
  // sorted out in addSingleResult.
  bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyPasses(*proxy, _accept); }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    Collider* collider = PhysicsScene::ColliderOf(*result.m_hitCollisionObject, PartOf(result.m_localShapeInfo));
    // A refused shape leaves the fraction as it was, so it does not shorten the sweep and one
    // behind it can still be found.
    if (!collider || !_accept(*collider) || StartsTouching(*result.m_hitCollisionObject, *collider)) {
      return m_closestHitFraction;
    }
    // Bullet reports hits nearer than m_closestHitFraction, so an accepted one may simply
    // overwrite the last, as in Bullet's own ClosestConvexResultCallback.
    m_closestHitFraction = result.m_hitFraction;
    hitCollider = collider;
    // Despite its name, this point is in world space for a convex sweep; the normal may be local
    // and is turned when it is.
    point = result.m_hitPointLocal;
    normal = normalInWorldSpace
                 ? result.m_hitNormalLocal
                 : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
  }

  Collider* hitCollider = nullptr;
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 0, 0};

 private:
  // Looks just at the part that was hit: a sphere that starts touching one part of a body can
  // still hit another part of it.
  bool StartsTouching(const btCollisionObject& object, const Collider& collider) const {
    bool touching = false;
    ForEachColliderShape(object, [&](const Collider* part, const btCollisionShape& shape, const btTransform& pose) {
      touching = touching || (part == &collider && Touches(_start, shape, pose));
    });
    return touching;
  }

  QueryFilter _accept;
  bullet::Capsule _start;
};

void NotifyTriggerEnter(GameObject& object, Collider& other) {
  const auto& components = object.Components();
  // By index: a callback may add components, which then hear the next entry, not this one.
  const std::size_t count = components.size();
  // The second bound covers a callback that removes components and so shortens the list.
  for (std::size_t i = 0; i < count && i < components.size(); ++i) {
    auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
    if (behaviour && behaviour->IsLive()) behaviour->OnTriggerEnter(other);
  }
}

}  // namespace

// The scene's layer filter keeps a reference to the layers it is given, so they must stay alive as
// long as the scene.
PhysicsWorld::PhysicsWorld(const LayerSettings& layers, const PhysicsSettings& settings)
    : _layers(layers), _settings(settings), _scene(std::make_unique<PhysicsScene>(_layers)) {
  _scene->World().setGravity(ToBullet(_settings.gravity));
}

// The world destroys its objects before its systems, so every component has left by now.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  if (!IsFinite(gravity)) {
    Log::Error("PhysicsWorld::SetGravity: ", Describe(gravity), " is not finite; gravity stays ",
               Describe(_settings.gravity));
    return;
  }
  _settings.gravity = gravity;
  _scene->World().setGravity(ToBullet(gravity));
  for (Rigidbody* body : _bodies) body->WakeUp();
}

// UseGlobal defers to the project setting; of the other values, Collide alone lets triggers
// through.
bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
  return triggers == QueryTriggerInteraction::UseGlobal ? _settings.queriesHitTriggers
                                                        : triggers == QueryTriggerInteraction::Collide;
}

// The visitor hands accepted shapes to closest in tree order, and the distance it returns limits
// the tests that follow. On false, hit keeps what it held before.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  Ray ray;
  if (!PrepareRay("Raycast", origin, direction, maxDistance, ray)) return false;
  Collider* nearest = nullptr;
  btScalar nearestDistance = 0;
  btVector3 nearestNormal(0, 0, 0);
  auto closest = [&](Collider& collider, btScalar distance, const btVector3& normal) {
    // Equal distances (an object's touching parts) go to the older collider, whatever the tree order.
    if (!nearest || distance < nearestDistance ||
        (distance == nearestDistance && collider.SerialNumber() < nearest->SerialNumber())) {
      nearest = &collider;
      nearestDistance = distance;
      nearestNormal = normal;
    }
    return nearestDistance;
  };
  RayVisitor visitor(ray, QueryFilter{layerMask, HitsTriggers(triggers)}, closest);
  _scene->Broadphase().rayTest(ray.from, ray.to, visitor);
  if (!nearest) return false;
  FillHit(hit, *nearest, ray.from + ray.direction * nearestDistance, nearestNormal, nearestDistance);
  return true;
}

// A body whose parts are crossed at two places gives two hits, one per collider, both naming the
// same rigidbody.
int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                             float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  // Cleared before the arguments are checked, so a refused query leaves no old hits behind.
  hits.clear();
  Ray ray;
  if (!PrepareRay("RaycastAll", origin, direction, maxDistance, ray)) return 0;
  auto every = [&](Collider& collider, btScalar distance, const btVector3& normal) {
    FillHit(hits.emplace_back(), collider, ray.from + ray.direction * distance, normal, distance);
    // Returning the full length keeps the search from shrinking, since farther hits are wanted
    // too.
    return static_cast<btScalar>(ray.length);
  };
  RayVisitor visitor(ray, QueryFilter{layerMask, HitsTriggers(triggers)}, every);
  _scene->Broadphase().rayTest(ray.from, ray.to, visitor);
  // Tree order says nothing about distance. Hits at equal distance go by age, which makes the
  // order of the result repeatable.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance
                                    : a.collider->SerialNumber() < b.collider->SerialNumber();
  });
  return static_cast<int>(hits.size());
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  Ray ray;
  // The sphere is checked first and the test stops there, so a bad origin is logged once and not
  // twice.
  if (RefuseSphere("SphereCast", origin, radius) || !PrepareRay("SphereCast", origin, direction, maxDistance, ray)) {
    return false;
  }
  // Radius 0 is allowed, but the swept sphere is at least 0.1 mm in radius.
  btSphereShape sphere(std::max(radius, 1e-4f));
  // A capsule with both ends at one point is a sphere. It takes the radius of the swept shape, so
  // the start test and the sweep agree on the size.
  const bullet::Capsule start{ray.from, ray.from, sphere.getRadius()};
  ClosestSweepCallback callback(QueryFilter{layerMask, HitsTriggers(triggers)}, start);
  const btQuaternion identity = btQuaternion::getIdentity();
  _scene->World().convexSweepTest(&sphere, btTransform(identity, ray.from), btTransform(identity, ray.to), callback);
  if (!callback.hitCollider) return false;
  // The fraction counts along the path of the sphere's centre: 0.25 of an 8 m cast is a distance
  // of 2 m, while the hit point lies on the surface.
  FillHit(hit, *callback.hitCollider, callback.point, callback.normal, callback.m_closestHitFraction * ray.length);
  return true;
}

// Calls found for the accepted colliders that touch the sphere, until it returns false. The caller
// has already checked centre and radius. The candidate list belongs to the scene and is shared, so
// found must not start another query that uses it: that would clear the list during the loop.
template <class Found>
void PhysicsWorld::ForEachOverlap(const Vector3& center, float radius, std::uint32_t layerMask,
                                  QueryTriggerInteraction triggers, const Found& found) {
  const QueryFilter accept{layerMask, HitsTriggers(triggers)};
  const bullet::Capsule sphere{ToBullet(center), ToBullet(center), radius};
  const btVector3 extent(radius, radius, radius);
  std::vector<ShapeCandidate>& candidates = _scene->candidates;
  candidates.clear();
  _scene->GatherShapes(sphere.a - extent, sphere.a + extent, candidates);
  for (const ShapeCandidate& candidate : candidates) {
    if (!accept(*candidate.collider) || !candidate.MayTouch(sphere.a - extent, sphere.a + extent)) continue;
    // The exact contact comes last, for candidates that got past the layer filter and the box
    // test.
    if (Touches(sphere, *candidate.shape, candidate.pose) && !found(*candidate.collider)) return;
  }
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                                std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  results.clear();
  if (RefuseSphere("OverlapSphere", center, radius)) return 0;
  ForEachOverlap(center, radius, layerMask, triggers, [&results](Collider& collider) {
    results.push_back(&collider);
    return true;
  });
  // Sorted by creation, because the order of the broadphase trees depends on how objects have
  // moved.
  std::sort(results.begin(), results.end(),
            [](const Collider* a, const Collider* b) { return a->SerialNumber() < b->SerialNumber(); });
  return static_cast<int>(results.size());
}

// Stops at the first touch, so unlike OverlapSphere it needs neither a result list nor a sort.
bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                               QueryTriggerInteraction triggers) {
  if (RefuseSphere("CheckSphere", center, radius)) return false;
  bool any = false;
  ForEachOverlap(center, radius, layerMask, triggers, [&any](Collider&) {
    any = true;
    return false;  // one is enough
  });
  return any;
}

// The order matters: transforms go in before the step and come out after it, and callbacks run
// once poses and contact lists are complete.
void PhysicsWorld::FixedStep(const FrameTime& time) {
  SyncToBullet();
  const auto step = static_cast<btScalar>(time.FixedDeltaTime());
  // With zero sub-steps Bullet advances once by exactly this time, without saving up a remainder
  // or interpolating.
  _scene->World().stepSimulation(step, 0, step);
  // Must come before the callbacks. A trigger moved by one of them would otherwise be marked
  // settled at its new place, and its old contact points would be kept.
  _scene->MarkSettledObjects();
  SyncFromBullet();
  GatherTriggerContacts();
  DispatchTriggerEnters();
}

// Expects a collider whose shape is already built, as Join does it. The kind of collider decides
// the flags, the activation state and the collision categories.
void PhysicsWorld::AddStandalone(Collider& collider) {
  Vector3 position;
  Quaternion rotation;
  collider.ShapePose(position, rotation);
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(collider._shape.get());
  object->setWorldTransform(btTransform(ToBullet(rotation), ToBullet(position)));
  object->setUserPointer(AsUserPointer(collider));
  object->setUserIndex(static_cast<int>(bullet::Owner::Collider));
  int category = bullet::StaticCategory;
  int mask = bullet::StaticMask;
  if (dynamic_cast<CharacterController*>(&collider)) {
    // Moved by Move, which refreshes its box itself; Bullet only needs it for rigid bodies and
    // triggers, which are active.
    object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    // Bullet skips a pair when both objects are inactive, so two controllers cost no narrow phase
    // against each other.
    object->forceActivationState(ISLAND_SLEEPING);
    category = bullet::ControllerCategory;
    mask = bullet::ControllerMask;
  } else if (collider.IsTrigger()) {
    // Active so that Bullet keeps testing it against controllers, which never are.
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    object->forceActivationState(DISABLE_DEACTIVATION);
    category = bullet::TriggerCategory;
    mask = bullet::TriggerMask;
  } else {
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // Inactive like a controller, so walls and floors are not tested against one another; an awake
    // body or a trigger still meets them.
    object->forceActivationState(ISLAND_SLEEPING);
  }
  // Pose and shape must be set by now, since Bullet works out the object's box as it is added.
  // Later moves need updateSingleAabb.
  _scene->World().addCollisionObject(object.get(), category, mask);
  collider._object = std::move(object);
  collider._slot = static_cast<int>(_standalone.size());
  // Noted so that the next SyncToBullet does not take the fresh collider for one that has moved.
  collider._seenVersion = collider.transform().Version();
  _standalone.push_back(&collider);
}

void PhysicsWorld::RemoveStandalone(Collider& collider) {
  // Taken out of Bullet's world before it is destroyed, as the world holds a raw pointer to it.
  _scene->World().removeCollisionObject(collider._object.get());
  collider._object.reset();
  const auto slot = static_cast<std::size_t>(collider._slot);
  // Fills the gap with the last entry instead of shifting the rest: removing B from A, B, C leaves
  // A, C, with C now in slot 1.
  _standalone[slot] = _standalone.back();
  _standalone[slot]->_slot = static_cast<int>(slot);
  _standalone.pop_back();
  // After the swap, because a collider that was itself last has just had its own slot written
  // again.
  collider._slot = -1;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  body._slot = static_cast<int>(_bodies.size());
  _bodies.push_back(&body);
}

// The same swap as in RemoveStandalone, so the order of _bodies changes. The body must be in the
// list, as its slot is used unchecked.
void PhysicsWorld::RemoveBody(Rigidbody& body) {
  const auto slot = static_cast<std::size_t>(body._slot);
  _bodies[slot] = _bodies.back();
  _bodies[slot]->_slot = static_cast<int>(slot);
  _bodies.pop_back();
  body._slot = -1;
}

void PhysicsWorld::SyncToBullet() {
  btDiscreteDynamicsWorld& world = _scene->World();
  for (Rigidbody* body : _bodies) {
    const std::uint64_t version = body->transform().Version();
    // SyncFromBullet stores the version its own write produced, so a pose that came from Bullet is
    // not sent back as a move.
    if (version == body->_seenVersion) continue;
    body->_seenVersion = version;
    const Transform& transform = body->transform();
    body->_body->setWorldTransform(btTransform(ToBullet(transform.Rotation()), ToBullet(transform.Position())));
    // A dynamic body is teleported, so both poses jump together. A kinematic one keeps its old
    // interpolation pose, because Bullet derives its velocity from the difference between the two.
    if (!body->_isKinematic) body->_body->setInterpolationWorldTransform(body->_body->getWorldTransform());
    // Forced, since a plain activate leaves kinematic bodies as they are.
    body->_body->activate(true);
    // A body without colliders is outside Bullet's world and has no broadphase box to refresh.
    if (body->_body->getBroadphaseHandle()) world.updateSingleAabb(body->_body.get());
  }
  // Goes by index because Rebuild below changes the list during the loop.
  for (std::size_t i = 0; i < _standalone.size(); ++i) {
    Collider& collider = *_standalone[i];
    const std::uint64_t version = collider.transform().Version();
    if (version == collider._seenVersion) continue;
    collider._seenVersion = version;
    if (collider.transform().LossyScale() != collider._builtScale) {
      // A new shape; the rebuilt collider comes back at the end of the list and is seen again.
      collider.Rebuild();
      // The removal put another collider into this slot, or shortened the list, so the same index
      // is looked at again. At 0 the unsigned index wraps round and the loop's ++i brings it back
      // to 0.
      --i;
      continue;
    }
    Vector3 position;
    Quaternion rotation;
    collider.ShapePose(position, rotation);
    collider._object->setWorldTransform(btTransform(ToBullet(rotation), ToBullet(position)));
    // Bullet is told not to refresh the boxes of resting objects, so without this call the
    // collider would still be found at its old place.
    world.updateSingleAabb(collider._object.get());
  }
}

void PhysicsWorld::SyncFromBullet() {
  for (Rigidbody* body : _bodies) {
    // A kinematic body follows its transform, not the other way round, and a sleeping one has not
    // moved.
    if (body->_isKinematic || !body->_body->isActive()) continue;
    const btTransform& pose = body->_body->getWorldTransform();
    Transform& transform = body->transform();
    transform.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
    body->_seenVersion = transform.Version();
  }
}

void PhysicsWorld::GatherTriggerContacts() {
  _currentContacts.clear();
  btDispatcher& dispatcher = *_scene->World().getDispatcher();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    const bool firstIsTrigger = !manifold.getBody0()->hasContactResponse();
    // Neither object is a trigger, so this is an ordinary solid contact.
    if (!firstIsTrigger && manifold.getBody1()->hasContactResponse()) continue;
    int touching = -1;
    for (int p = 0; p < manifold.getNumContacts() && touching < 0; ++p) {
      // Bullet keeps contact points across a small gap as well; a negative distance means the
      // shapes really overlap.
      if (manifold.getContactPoint(p).getDistance() < 0) touching = p;
    }
    if (touching < 0) continue;
    const btManifoldPoint& point = manifold.getContactPoint(touching);
    const btCollisionObject& triggerObject = firstIsTrigger ? *manifold.getBody0() : *manifold.getBody1();
    const btCollisionObject& otherObject = firstIsTrigger ? *manifold.getBody1() : *manifold.getBody0();
    // Triggers do not join rigid bodies, so there is no part to choose and -1 will do.
    Collider* trigger = PhysicsScene::ColliderOf(triggerObject, -1);
    // Index 0 belongs to body 0 and index 1 to body 1; the one on the other object's side tells
    // which part of a compound is inside the trigger.
    Collider* other = PhysicsScene::ColliderOf(otherObject, firstIsTrigger ? point.m_index1 : point.m_index0);
    if (!trigger || !other) continue;
    _currentContacts.push_back({trigger->SerialNumber(), other->SerialNumber(), trigger, other});
  }
  // Both steps below need this order: unique drops neighbouring duplicates, and set_difference
  // expects sorted input on both sides.
  std::sort(_currentContacts.begin(), _currentContacts.end());
  _currentContacts.erase(std::unique(_currentContacts.begin(), _currentContacts.end(),
                                     [](const TriggerContact& a, const TriggerContact& b) {
                                       return a.trigger == b.trigger && a.other == b.other;
                                     }),
                         _currentContacts.end());
  _triggerEnters.clear();
  // With A and B touching last step and B and C now, just C enters. A is forgotten and will enter
  // again the next time it touches.
  std::set_difference(_currentContacts.begin(), _currentContacts.end(), _triggerContacts.begin(),
                      _triggerContacts.end(), std::back_inserter(_triggerEnters));
  // After the comparison, this step's sorted contacts become the ones the next step compares with;
  // the old list is cleared and reused then.
  _triggerContacts.swap(_currentContacts);
}

void PhysicsWorld::DispatchTriggerEnters() {
  // Gathered first and called after, so callbacks may switch colliders and move things freely.
  for (const TriggerContact& enter : _triggerEnters) {
    Collider* trigger = enter.triggerCollider.Get();
    Collider* other = enter.otherCollider.Get();
    // An earlier callback may have destroyed either collider or switched it off, in which case the
    // entry is dropped.
    if (!trigger || !other || !trigger->IsInPhysics() || !other->IsInPhysics()) continue;
    NotifyTriggerEnter(trigger->gameObject(), *other);
    // The trigger's own callbacks may have done the same, so the other side is told only if both
    // are still in physics.
    if (!trigger->IsInPhysics() || !other->IsInPhysics()) continue;
    NotifyTriggerEnter(other->gameObject(), *trigger);
    Rigidbody* body = other->AttachedRigidbody();
    // For a collider on a child object the body's object hears the entry too. When both are the
    // same object it has already been told above.
    if (body && &body->gameObject() != &other->gameObject() && trigger->IsInPhysics()) {
      NotifyTriggerEnter(body->gameObject(), *trigger);
    }
  }
  _triggerEnters.clear();
}

}  // namespace engine
