// The physics arena: a 100 x 100 m floor, 30 static boxes and N capsule actors. Every simulated
// frame (1/60 s) each actor makes one move of a walk at 2.25 m/s, one 20 m ray cast ahead, and
// every 30th frame one 3 m sphere overlap; physics steps at 0.02 s.
//
// BM_PhysicsArena does this through our layer: CharacterController::Move, PhysicsWorld::Raycast
// and OverlapSphere from a behaviour's Update, inside World::Step. BM_PhysicsArenaRaw does the same
// work straight on Bullet, with the cheapest calls that could stand in for it: one convex sweep per
// move (no sliding, no steps, no grounding), rayTest, contactTest, and the same broadphase
// categories and activation states our layer uses, so that it is the floor our layer stands on.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchBodies.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::Vector3;

// One move covers 2.25 / 60 = 0.0375 m.
constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr float FixedStep = 0.02f;
constexpr float WalkSpeed = 2.25f;  // m/s
constexpr float RayLength = 20.0f;
constexpr float OverlapRadius = 3.0f;
constexpr int OverlapEvery = 30;  // frames
constexpr float ArenaHalf = 50.0f;
// Leaves 5 m between the turning line and the floor's edge at ArenaHalf.
constexpr float WalkHalf = 45.0f;  // actors turn back beyond this
constexpr float ActorRadius = 0.5f;
constexpr float ActorHeight = 2.0f;
constexpr int SolidLayer = 8;
constexpr int ActorLayer = 10;

struct Box {
  Vector3 centre;
  Vector3 size;
};

struct Arena {
  std::vector<Box> boxes;
  std::vector<Vector3> feet;
  std::vector<Vector3> headings;
};

// Tests the footprint only and ignores height. The margin widens the rectangle on each side, so
// its corners stay square.
bool Inside(const Box& box, const Vector3& p, float margin) {
  return std::abs(p.x - box.centre.x) < box.size.x * 0.5f + margin &&
         std::abs(p.z - box.centre.z) < box.size.z * 0.5f + margin;
}

// The seed is reset on each call, so both benchmarks get the same arena for the same actor count.
// A larger crowd begins with the same actors as a smaller one, because boxes and actors are drawn
// in a fixed order.
Arena MakeArena(int actors) {
  engine::Random::InitState(20240601);
  Arena arena;
  for (int i = 0; i < 30; ++i) {
    const Vector3 size{engine::Random::Range(1.0f, 4.0f), engine::Random::Range(1.0f, 3.0f),
                       engine::Random::Range(1.0f, 4.0f)};
    const Vector3 centre{engine::Random::Range(-40.0f, 40.0f), size.y * 0.5f, engine::Random::Range(-40.0f, 40.0f)};
    arena.boxes.push_back({centre, size});
  }
  // Draws positions until enough are accepted, so it ends only if the area has room. With 1000
  // actors each blocks a circle of 1.1 m radius, about 3.8 m², out of 90 x 90 = 8100 m².
  while (static_cast<int>(arena.feet.size()) < actors) {
    const Vector3 feet{engine::Random::Range(-WalkHalf, WalkHalf), 0.0f, engine::Random::Range(-WalkHalf, WalkHalf)};
    bool clear = true;
    for (const Box& box : arena.boxes) clear = clear && !Inside(box, feet, ActorRadius + 0.1f);
    for (const Vector3& other : arena.feet) clear = clear && engine::Distance(other, feet) > 2.0f * ActorRadius + 0.1f;
    if (!clear) continue;
    arena.feet.push_back(feet);
    // A full turn in radians. Sine and cosine give a heading of length 1, which later code relies
    // on when it multiplies by a distance.
    const float angle = engine::Random::Range(0.0f, 6.2831853f);
    arena.headings.push_back({std::sin(angle), 0.0f, std::cos(angle)});
  }
  return arena;
}

// Both versions steer alike: a quarter turn when blocked or when leaving the walking area.
Vector3 Steer(const Vector3& heading, const Vector3& feet, bool blocked) {
  // Being outside is not enough: the heading must also point further out. Otherwise an actor that
  // has already turned back would turn again on each frame until it was inside.
  const bool leaving = (feet.x > WalkHalf && heading.x > 0) || (feet.x < -WalkHalf && heading.x < 0) ||
                       (feet.z > WalkHalf && heading.z > 0) || (feet.z < -WalkHalf && heading.z < 0);
  // Maps (x, z) to (z, -x), which keeps the length: (0, 1) becomes (1, 0), then (0, -1). An actor
  // in a corner may need two turns, one per frame.
  return blocked || leaving ? Vector3(heading.z, 0.0f, -heading.x) : heading;
}

Vector3 RayOrigin(const Vector3& feet, const Vector3& heading) {
  // Starts 0.55 m ahead of the axis, just outside the actor's own 0.5 m capsule. The ray masks
  // include actors, so a start inside could involve the caster itself. The heading must have
  // length 1 for this.
  return feet + Vector3(0.0f, 1.2f, 0.0f) + heading * (ActorRadius + 0.05f);
}

// The inverted rate yields time per actor and frame: 200 actors over 1000 frames in 2 s give 2 /
// 200000 = 10 µs. Allocations are divided by frames only, so they stand for the whole crowd.
void ReportCounters(benchmark::State& state, std::uint64_t allocations, int actors) {
  const auto frames = static_cast<double>(state.iterations());
  state.counters["s_per_actor"] = benchmark::Counter(
      static_cast<double>(actors) * frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
      benchmark::Counter::kIs1000);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}

// --- Through our layer ---------------------------------------------------------------------------

class ArenaWalker final : public engine::Behaviour {
 public:
  void Update() override {
    const Vector3 feetBefore = transform().Position();
    const std::uint8_t flags = controller->Move(heading * (WalkSpeed * FrameSeconds));
    const Vector3 feet = transform().Position();
    // An unchanged position also counts as blocked, which catches a move that went nowhere without
    // reporting a side contact. The new heading serves this frame's ray and the next frame's move.
    heading = Steer(heading, feet, (flags & engine::CollisionSides) != 0 || feet == feetBefore);
    engine::RaycastHit hit;
    benchmark::DoNotOptimize(physics->Raycast(RayOrigin(feet, heading), heading, hit, RayLength, rayMask));
    // The index spreads the overlaps over the frames: with 1000 actors, 33 or 34 of them search on
    // each frame instead of all on one.
    if ((Time().FrameCount() + static_cast<std::uint64_t>(index)) % OverlapEvery == 0) {
      benchmark::DoNotOptimize(physics->OverlapSphere(feet, OverlapRadius, overlaps, actorMask));
    }
  }

  // Borrowed pointers, set by BM_PhysicsArena before the first World::Step, since Update uses them
  // at once.
  engine::CharacterController* controller = nullptr;
  engine::PhysicsWorld* physics = nullptr;
  Vector3 heading{0.0f, 0.0f, 1.0f};
  int index = 0;
  std::uint32_t rayMask = 0;
  std::uint32_t actorMask = 0;
  // Kept between frames so that its storage can be reused by the next overlap.
  std::vector<engine::Collider*> overlaps;
};

void BM_PhysicsArena(benchmark::State& state) {
  const auto actors = static_cast<int>(state.range(0));
  const Arena arena = MakeArena(actors);
  engine::LayerSettings layers;
  layers.names[SolidLayer] = "Solid";
  layers.names[ActorLayer] = "Enemy";
  engine::World world;
  auto& physics = world.AddSystem<engine::PhysicsWorld>(layers, engine::PhysicsSettings{});

  bench::AddSolidBox(world, SolidLayer, {0.0f, -0.5f, 0.0f}, {2.0f * ArenaHalf, 1.0f, 2.0f * ArenaHalf});
  for (const Box& box : arena.boxes) bench::AddSolidBox(world, SolidLayer, box.centre, box.size);
  for (int i = 0; i < actors; ++i) {
    engine::GameObject& object = world.CreateGameObject("Actor");
    object.SetLayer(ActorLayer);
    object.transform().SetPosition(arena.feet[static_cast<std::size_t>(i)]);
    auto& controller = bench::AddStandingCapsule(object, ActorRadius, ActorHeight);
    auto& walker = object.AddComponent<ArenaWalker>();
    walker.controller = &controller;
    walker.physics = &physics;
    walker.heading = arena.headings[static_cast<std::size_t>(i)];
    walker.index = i;
    walker.overlaps.reserve(64);
    // The names must match those entered in layers above, as the masks are looked up by name.
    walker.rayMask = layers.GetMask({"Solid", "Enemy"});
    walker.actorMask = layers.GetMask({"Enemy"});
  }
  // Two full overlap periods, 60 frames, so each walker has searched twice before allocations are
  // counted.
  for (int i = 0; i < 2 * OverlapEvery; ++i) world.Step(FrameSeconds);  // every buffer reaches its size

  const std::uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) world.Step(FrameSeconds);
  ReportCounters(state, bench::AllocationCount() - allocationsBefore, actors);
}

// --- Straight on Bullet --------------------------------------------------------------------------

enum : int { StaticCategory = 1, QueryCategory = 2, ActorCategory = 4 };

// The sweep starts where the actor's own capsule stands, so without this exclusion it would find
// itself first. The base class still applies the group and mask test.
class SweepIgnoringSelf final : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepIgnoringSelf(const btCollisionObject* self, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), _self(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != _self && ClosestConvexResultCallback::needsCollision(proxy);
  }

 private:
  const btCollisionObject* _self;
};

// Bullet calls this per contact point, so the count is of points and may exceed the number of
// objects touched.
class CountContacts final : public btCollisionWorld::ContactResultCallback {
 public:
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                           int, int) override {
    ++count;
    return 0;
  }
  int count = 0;
};

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }

void BM_PhysicsArenaRaw(benchmark::State& state) {
  const auto actors = static_cast<int>(state.range(0));
  const Arena arena = MakeArena(actors);
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  // Bounds of inactive objects are then not refreshed by the step. The actors are put to sleep
  // below, so simulateFrame has to update their bounds itself.
  world.setForceUpdateAllAabbs(false);

  std::vector<std::unique_ptr<btBoxShape>> boxShapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  auto addBox = [&](const Vector3& centre, const Vector3& size) {
    // btBoxShape takes half extents, while Box holds full sizes.
    boxShapes.push_back(std::make_unique<btBoxShape>(ToBullet(size * 0.5f)));
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(boxShapes.back().get());
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(centre)));
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    object->forceActivationState(ISLAND_SLEEPING);
    // Bullet needs each side's mask to accept the other's group. Boxes and actors accept only
    // QueryCategory, so they form no pairs among themselves and the step has no contacts to solve,
    // yet queries still find them.
    world.addCollisionObject(object.get(), StaticCategory, QueryCategory);
    objects.push_back(std::move(object));
  };
  addBox({0.0f, -0.5f, 0.0f}, {2.0f * ArenaHalf, 1.0f, 2.0f * ArenaHalf});
  for (const Box& box : arena.boxes) addBox(box.centre, box.size);

  // Bullet's capsule height is the distance between the cap centres: 2 - 2 x 0.5 = 1 m, which
  // makes 2 m in total. All actors share this shape, and the sweep uses it too.
  btCapsuleShape capsule(ActorRadius, ActorHeight - 2.0f * ActorRadius);
  std::vector<btCollisionObject*> actorObjects;
  // Working copies: feet and headings carry each actor's state from frame to frame, and the Bullet
  // transform is written from them.
  std::vector<Vector3> feet = arena.feet;
  std::vector<Vector3> headings = arena.headings;
  // Hovering a centimetre up, so that the sideways sweep does not start in contact with the floor.
  const Vector3 centreOffset{0.0f, ActorHeight * 0.5f + 0.01f, 0.0f};
  for (const Vector3& f : feet) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(&capsule);
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(f + centreOffset)));
    object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    object->forceActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(object.get(), ActorCategory, QueryCategory);
    actorObjects.push_back(object.get());
    objects.push_back(std::move(object));
  }
  btSphereShape overlapSphere(OverlapRadius);
  // Never added to the world; it only carries the sphere and its position into contactTest, so
  // other queries cannot hit it.
  btCollisionObject overlapObject;
  overlapObject.setCollisionShape(&overlapSphere);

  std::uint64_t frame = 0;
  double accumulator = 0.0;
  auto simulateFrame = [&] {
    ++frame;
    accumulator += FrameSeconds;
    // Runs the fixed steps that are due: the first frame has 0.0167 s and takes none, the second
    // has 0.0333 s and takes one, and six frames make five steps. The small tolerance keeps
    // rounding from delaying a step that is just due.
    while (accumulator >= FixedStep - 1e-9) {
      accumulator -= FixedStep;
      // With zero substeps Bullet advances once by exactly the given time and leaves the
      // accumulating to this loop.
      world.stepSimulation(FixedStep, 0, FixedStep);
    }
    for (int i = 0; i < actors; ++i) {
      const auto a = static_cast<std::size_t>(i);
      btCollisionObject& object = *actorObjects[a];
      const btVector3 from = ToBullet(feet[a] + centreOffset);
      const btVector3 to = from + ToBullet(headings[a] * (WalkSpeed * FrameSeconds));
      SweepIgnoringSelf sweep(&object, from, to);
      // The group must be set: Bullet's default group has the value 1, which the masks of boxes
      // and actors do not accept, so the sweep would find nothing.
      sweep.m_collisionFilterGroup = QueryCategory;
      sweep.m_collisionFilterMask = StaticCategory | ActorCategory;
      const btQuaternion identity = btQuaternion::getIdentity();
      world.convexSweepTest(&capsule, btTransform(identity, from), btTransform(identity, to), sweep);
      // Stops short of the hit by 1% of the move, at most 0.375 mm, so that the next sweep does
      // not begin in contact. A hit at 0.5 gives 0.49, and one at 0.005 is held at 0 rather than
      // moving the actor backwards.
      const btScalar fraction = sweep.hasHit() ? std::max(btScalar(0), sweep.m_closestHitFraction - btScalar(0.01)) : 1;
      const btVector3 reached = from.lerp(to, fraction);
      feet[a] = Vector3(reached.x(), reached.y(), reached.z()) - centreOffset;
      object.getWorldTransform().setOrigin(reached);
      // Actors move one after another, so later sweeps, rays and overlaps in this same frame must
      // find this one at its new place.
      world.updateSingleAabb(&object);
      headings[a] = Steer(headings[a], feet[a], sweep.hasHit());

      const btVector3 rayFrom = ToBullet(RayOrigin(feet[a], headings[a]));
      btCollisionWorld::ClosestRayResultCallback ray(rayFrom, rayFrom + ToBullet(headings[a]) * RayLength);
      // The mask keeps its default of all categories, so the ray meets boxes and actors alike, as
      // rayMask does in ArenaWalker.
      ray.m_collisionFilterGroup = QueryCategory;
      world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
      benchmark::DoNotOptimize(ray.m_closestHitFraction);
      if ((frame + a) % OverlapEvery == 0) {
        overlapObject.setWorldTransform(btTransform(identity, ToBullet(feet[a])));
        CountContacts contacts;
        contacts.m_collisionFilterGroup = QueryCategory;
        // Only actors are counted. The searching actor is among them, since nothing here excludes
        // it.
        contacts.m_collisionFilterMask = ActorCategory;
        world.contactTest(&overlapObject, contacts);
        benchmark::DoNotOptimize(contacts.count);
      }
    }
  };
  // The same 60 frames of warm-up as in BM_PhysicsArena, so both measure from the same point of
  // the walk.
  for (int i = 0; i < 2 * OverlapEvery; ++i) simulateFrame();

  const std::uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) simulateFrame();
  ReportCounters(state, bench::AllocationCount() - allocationsBefore, actors);
}

}  // namespace

// Both benchmarks take the same actor counts so that their results can be compared pair by pair.
BENCHMARK(BM_PhysicsArena)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsArenaRaw)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
