/*
 * Links Bullet's collision objects to engine components and decides which pairs Bullet works on.
 * LayerFilter turns pairs away in the broadphase; Dispatcher then skips the narrow phase for a
 * sleeping body resting in a trigger, going by the marks MarkSettledObjects left after the
 * previous step. GatherShapes works without pairs and searches the broadphase trees for queries.
 * The casts rely on user pointers holding Component pointers and on the user index telling a
 * Collider from a Rigidbody.
 */
#include "engine/physics/PhysicsScene.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace bullet {
std::string Describe(const Vector3& v) {
  std::ostringstream out;
  out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
  return out.str();
}
}  // namespace bullet

void* AsUserPointer(Component& component) { return &component; }

// Casts back to Component first, the type AsUserPointer stored. The second cast is unchecked, so
// the pointer must belong to a Collider and not a Rigidbody; null stays null.
Collider* ColliderFromUserPointer(void* pointer) {
  return static_cast<Collider*>(static_cast<Component*>(pointer));
}

// An object without an owner counts as layer 0.
int LayerOf(const btCollisionObject& object) {
  const auto* component = static_cast<const Component*>(object.getUserPointer());
  return component ? component->gameObject().Layer() : 0;
}

namespace {

// Whether `object` is a rigid body told to ignore everything under a root that holds `other`.
bool IgnoresOther(const btCollisionObject& object, const btCollisionObject& other) {
  // The user pointer may be cast to Rigidbody only after this check.
  if (object.getUserIndex() != static_cast<int>(bullet::Owner::Rigidbody)) return false;
  const Transform* root = static_cast<const Rigidbody*>(static_cast<Component*>(object.getUserPointer()))->IgnoredRoot();
  const auto* owner = static_cast<const Component*>(other.getUserPointer());
  return root && owner && owner->transform().IsChildOf(*root);
}

// A collision object's user index 2 holds its revision at the end of the last step, or NotSettled
// when it could move without a new revision: a rigid body awake then (Bullet integrates bodies in
// place), or anything but a stand-alone trigger (controllers move their objects in place).
constexpr int NotSettled = -1;

bool IsStandaloneTrigger(const btCollisionObject& object) {
  return !object.hasContactResponse() && object.getUserIndex() == static_cast<int>(bullet::Owner::Collider);
}

bool IsSleepingBody(const btCollisionObject& object) {
  return object.getActivationState() == ISLAND_SLEEPING &&
         object.getUserIndex() == static_cast<int>(bullet::Owner::Rigidbody);
}

// An object marked at revision 12 and then given a new world transform is at 13, so it no longer
// counts as settled and its pairs are tested again.
bool StayedSettled(const btCollisionObject& object) {
  return object.getUserIndex2() != NotSettled && object.getUserIndex2() == object.getUpdateRevisionInternal();
}

bool RestsInTrigger(const btCollisionObject& body, const btCollisionObject& trigger) {
  return IsSleepingBody(body) && IsStandaloneTrigger(trigger) && StayedSettled(body) && StayedSettled(trigger);
}

}  // namespace

bool PhysicsScene::Dispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
  if (!btCollisionDispatcher::needsCollision(body0, body1)) return false;
  // Tried both ways round, since the trigger can be either body. A skipped pair keeps its manifold
  // and contact points, so GatherTriggerContacts still finds it touching.
  return !RestsInTrigger(*body0, *body1) && !RestsInTrigger(*body1, *body0);
}

void PhysicsScene::MarkSettledObjects() {
  btCollisionObjectArray& objects = _world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    btCollisionObject& object = *objects[i];
    const bool settled = IsStandaloneTrigger(object) || IsSleepingBody(object);
    object.setUserIndex2(settled ? object.getUpdateRevisionInternal() : NotSettled);
  }
}

bool PhysicsScene::LayerFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  // An installed filter callback replaces Bullet's own group and mask test, so it is repeated
  // here. Both sides must accept the other.
  if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
  if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
  const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
  const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
  if (!_layers.Collides(LayerOf(*objectA), LayerOf(*objectB))) return false;
  return !IgnoresOther(*objectA, *objectB) && !IgnoresOther(*objectB, *objectA);
}

// A leaf stands for one collision object: a body with three parts appends three candidates that
// share the leaf's box.
class PhysicsScene::Gatherer : public btDbvt::ICollide {
 public:
  explicit Gatherer(std::vector<ShapeCandidate>& out) : _out(out) {}

  void Process(const btDbvtNode* leaf) override {
    const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const btVector3& min = leaf->volume.Mins();
    const btVector3& max = leaf->volume.Maxs();
    ForEachColliderShape(object, [&](Collider* collider, const btCollisionShape& shape, const btTransform& pose) {
      _out.push_back({collider, &shape, pose, min, max});
    });
  }

 private:
  std::vector<ShapeCandidate>& _out;
};

PhysicsScene::PhysicsScene(const LayerSettings& layers) : _filter(layers) {
  _world.getPairCache()->setOverlapFilterCallback(&_filter);
  // Only objects that Bullet moves need their boxes refreshed each step; the components refresh
  // the others when their transforms move.
  _world.setForceUpdateAllAabbs(false);
}

PhysicsScene::~PhysicsScene() = default;

void PhysicsScene::GatherShapes(const btVector3& min, const btVector3& max, std::vector<ShapeCandidate>& out) {
  // Bullet keeps recently moved and resting objects in two separate trees, so both have to be
  // searched.
  const btDbvtVolume volume = btDbvtVolume::FromMM(min, max);
  Gatherer gatherer(out);
  // Bullet's aabbTest allocates a stack per call; this keeps one.
  for (const btDbvt& tree : _broadphase.m_sets) tree.collideTVNoStackAlloc(tree.m_root, volume, _stack, gatherer);
}

Collider* PhysicsScene::ColliderOf(const btCollisionObject& object, int part) {
  const btCollisionShape* shape = object.getCollisionShape();
  // A compound belongs to a rigid body, whose user pointer is no Collider, so the answer comes
  // from the child shape instead.
  if (!shape->isCompound()) return ColliderFromUserPointer(object.getUserPointer());
  const auto& compound = static_cast<const btCompoundShape&>(*shape);
  // A body without parts has no collider to name; callers must be ready for null.
  if (compound.getNumChildShapes() == 0) return nullptr;
  // With three parts, both -1 and 3 fall back to part 0.
  if (part < 0 || part >= compound.getNumChildShapes()) part = 0;
  return ColliderFromUserPointer(compound.getChildShape(part)->getUserPointer());
}

}  // namespace engine
