#pragma once

// The Bullet side of a PhysicsWorld. Internal to engine/physics.

#include <vector>

#include "engine/physics/BulletBridge.h"

namespace engine {

class Collider;
class Component;
struct LayerSettings;

// A solid or trigger shape near a point of interest, posed in world space, with the broadphase box
// that holds it (its object's box, for a part of a compound).
struct ShapeCandidate {
  Collider* collider;
  const btCollisionShape* shape;
  btTransform pose;
  btVector3 boundsMin;
  btVector3 boundsMax;

  // Whether the box [min, max] overlaps the shape's box: a cheap test that rules out most shapes
  // of a crowd before an exact one.
  bool MayTouch(const btVector3& min, const btVector3& max) const {
    return TestAabbAgainstAabb2(min, max, boundsMin, boundsMax);
  }
};

class PhysicsScene {
 public:
  explicit PhysicsScene(const LayerSettings& layers);
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  btDiscreteDynamicsWorld& World() { return _world; }
  btDbvtBroadphase& Broadphase() { return _broadphase; }

  // After each step: notes which objects rest where they are, for the dispatcher's next step.
  void MarkSettledObjects();

  // Appends every collider shape whose broadphase box overlaps [min, max]: stand-alone colliders
  // and the parts of rigid bodies. No filtering; no allocation once `out` has grown.
  void GatherShapes(const btVector3& min, const btVector3& max, std::vector<ShapeCandidate>& out);

  // The collider behind a collision object, given the compound part index Bullet reports (-1 or
  // out of range for a stand-alone collider).
  static Collider* ColliderOf(const btCollisionObject& object, int part);

  // Reused by the character controller and the sphere queries.
  std::vector<ShapeCandidate> candidates;

 private:
  // Keeps pairs out of the broadphase when the layer collision matrix says the layers never meet.
  class LayerFilter : public btOverlapFilterCallback {
   public:
    explicit LayerFilter(const LayerSettings& layers) : _layers(layers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

   private:
    const LayerSettings& _layers;
  };

  // Leaves out the narrow phase of a trigger and a sleeping rigid body that have both stayed where
  // they were at the end of the last step: their contact points, which only the trigger checks
  // read, would come out the same. Severed pieces lying inside a trigger area would otherwise cost
  // a shape test each step for the rest of the level.
  class Dispatcher : public btCollisionDispatcher {
   public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
  };

  class Gatherer;

  btDefaultCollisionConfiguration _configuration;
  Dispatcher _dispatcher{&_configuration};
  btDbvtBroadphase _broadphase;
  btSequentialImpulseConstraintSolver _solver;
  btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
  LayerFilter _filter;
  btNodeStack _stack;
};

// The layer of whatever owns a collision object.
int LayerOf(const btCollisionObject& object);

// User pointers of collision objects and shapes hold Component pointers (Collider or Rigidbody).
void* AsUserPointer(Component& component);
Collider* ColliderFromUserPointer(void* pointer);

// Calls visit(collider, shape, pose) for a collision object's shape, or for each part of a rigid
// body's compound, posed in world space.
template <class Visit>
void ForEachColliderShape(const btCollisionObject& object, const Visit& visit) {
  const btCollisionShape* shape = object.getCollisionShape();
  if (!shape->isCompound()) {
    visit(ColliderFromUserPointer(object.getUserPointer()), *shape, object.getWorldTransform());
    return;
  }
  const auto& compound = static_cast<const btCompoundShape&>(*shape);
  for (int i = 0; i < compound.getNumChildShapes(); ++i) {
    const btCollisionShape& child = *compound.getChildShape(i);
    visit(ColliderFromUserPointer(child.getUserPointer()), child,
          object.getWorldTransform() * compound.getChildTransform(i));
  }
}

}  // namespace engine
