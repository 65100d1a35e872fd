// Path following on a 100 x 100 m level with 30 box obstacles: N actors, each chasing its own
// target that circles at 1.5 m/s. Every simulated frame (1/60 s) each actor walks its path at
// 3 m/s with its movement forced (so all of them walk all the time), side-steps neighbours on its
// layer, and runs its controller physics (gravity and knock-back; no renderer, so never culled).
// Paths refresh every 0.5 s and neighbour scans run every 0.5 s; actors join over the first 30
// frames, as they do when spawned over a second, so those refreshes spread over the frames.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchBodies.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshSourceCollector.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/actors/ControllerPhysics.h"
#include "game/actors/EntityPathfinder.h"
#include "game/actors/EntityStats.h"
#include "game/core/GameConstants.h"

namespace {

using engine::Vector3;

constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr float WalkSpeed = 3.0f;     // m/s
constexpr float TargetSpeed = 1.5f;   // m/s
constexpr float ArenaHalf = 50.0f;
constexpr float SpawnHalf = 45.0f;
constexpr float ActorRadius = 0.4f;
constexpr float ActorHeight = 1.8f;
constexpr int JoinFrames = 30;

struct Box {
  Vector3 centre;
  Vector3 size;
};

bool Inside(const Box& box, const Vector3& p, float margin) {
  return std::abs(p.x - box.centre.x) < box.size.x * 0.5f + margin &&
         std::abs(p.z - box.centre.z) < box.size.z * 0.5f + margin;
}

// A target going round a circle, so every actor's path keeps changing.
class CirclingTarget final : public EntityBehaviour {
 public:
  void Update() override {
    EntityBehaviour::Update();
    angle += TargetSpeed / radius * Time().DeltaTime();
    transform().SetPosition(centre + Vector3(std::cos(angle), 0.0f, std::sin(angle)) * radius);
  }

  Vector3 centre{0.0f};
  float radius = 5.0f;
  float angle = 0.0f;
};

// Walks toward its target every frame, as a chasing AI state does.
class Chaser final : public EntityPathfinder {
 public:
  void Update() override {
    EntityPathfinder::Update();
    PathfindingMove(WalkSpeed);
    neighbourSamples += static_cast<double>(_avoidTargets.size());
  }
  void Join(EntityBehaviour& target) {
    SetForecedMovement(true);
    SetTarget(&target);
    SetPathfindingTarget(&target.transform());
    EnableAvoiding = true;
  }

  // Sum over frames of the neighbours found at the last scan: the crowd's density, which decides
  // how many actors side-step each frame.
  static inline double neighbourSamples = 0.0;
};

class Level {
 public:
  explicit Level(int actors) {
    engine::Random::InitState(20240615);
    engine::LayerSettings layers;
    layers.names[GameConstants::SolidLayerIndex] = GameConstants::SolidLayerName;
    layers.names[GameConstants::AllyLayerIndex] = GameConstants::AllyLayerName;
    layers.names[GameConstants::EnemyLayerIndex] = GameConstants::EnemyLayerName;
    // The masks that go by layer names (the ground under ControllerPhysics) read the process's table.
    engine::LayerMask::SetLayerSettings(layers);
    _world.AddSystem<engine::PhysicsWorld>(layers, engine::PhysicsSettings{});

    AddBox({{0.0f, -0.5f, 0.0f}, {2.0f * ArenaHalf, 1.0f, 2.0f * ArenaHalf}});
    for (int i = 0; i < 30; ++i) {
      const Vector3 size{engine::Random::Range(1.0f, 6.0f), engine::Random::Range(1.0f, 3.0f),
                         engine::Random::Range(1.0f, 6.0f)};
      _boxes.push_back({{engine::Random::Range(-42.0f, 42.0f), size.y * 0.5f, engine::Random::Range(-42.0f, 42.0f)},
                        size});
      AddBox(_boxes.back());
    }
    auto& navigation = _world.AddSystem<engine::NavigationSystem>();
    navigation.LoadMesh(
        engine::CollectNavMeshSource(_world, engine::LayerMask::MaskOf(GameConstants::SolidLayerIndex), "bench"),
        engine::NavigationSettings{});

    std::vector<Vector3> feet;
    while (static_cast<int>(feet.size()) < actors) {
      const Vector3 candidate{engine::Random::Range(-SpawnHalf, SpawnHalf), 0.0f,
                              engine::Random::Range(-SpawnHalf, SpawnHalf)};
      bool clear = true;
      for (const Box& box : _boxes) clear = clear && !Inside(box, candidate, ActorRadius + 0.1f);
      for (const Vector3& other : feet) clear = clear && engine::Distance(other, candidate) > 2.0f * ActorRadius + 0.1f;
      if (clear) feet.push_back(candidate);
    }
    for (const Vector3& position : feet) {
      _chasers.push_back(&MakeChaser(position));
      _targets.push_back(&MakeTarget(position));
    }
  }

  // Actors join over the first frames; afterwards every buffer has reached its size.
  void WarmUp() {
    for (int frame = 0; frame < 4 * JoinFrames; ++frame) {
      for (std::size_t i = static_cast<std::size_t>(frame); frame < JoinFrames && i < _chasers.size(); i += JoinFrames) {
        _chasers[i]->Join(*_targets[i]);
      }
      Step();
    }
  }

  void Step() { _world.Step(FrameSeconds); }

 private:
  void AddBox(const Box& box) { bench::AddSolidBox(_world, GameConstants::SolidLayerIndex, box.centre, box.size); }

  Chaser& MakeChaser(const Vector3& feet) {
    engine::GameObject& object = _world.CreateGameObject("Chaser");
    object.SetActive(false);
    object.SetLayer(GameConstants::EnemyLayerIndex);
    object.transform().SetPosition(feet);
    bench::AddStandingCapsule(object, ActorRadius, ActorHeight);
    object.AddComponent<EntityStats>().SetMaxHealth(100);
    Chaser& chaser = object.AddComponent<Chaser>();
    object.AddComponent<ControllerPhysics>();
    object.SetActive(true);
    return chaser;
  }

  CirclingTarget& MakeTarget(const Vector3& near) {
    engine::GameObject& object = _world.CreateGameObject("Target");
    object.SetActive(false);
    object.SetLayer(GameConstants::AllyLayerIndex);
    object.AddComponent<EntityStats>().SetMaxHealth(100);
    CirclingTarget& target = object.AddComponent<CirclingTarget>();
    target.radius = engine::Random::Range(3.0f, 10.0f);
    target.angle = engine::Random::Range(0.0f, 6.2831853f);
    target.centre = near + Vector3(engine::Random::Range(-15.0f, 15.0f), 0.0f, engine::Random::Range(-15.0f, 15.0f));
    object.transform().SetPosition(target.centre);
    object.SetActive(true);
    return target;
  }

  engine::World _world;
  std::vector<Box> _boxes;
  std::vector<Chaser*> _chasers;
  std::vector<CirclingTarget*> _targets;
};

void BM_PathFollowing(benchmark::State& state) {
  const auto actors = static_cast<int>(state.range(0));
  Level level(actors);
  level.WarmUp();

  Chaser::neighbourSamples = 0.0;
  const std::uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) level.Step();
  const auto frames = static_cast<double>(state.iterations());
  state.counters["neighbours"] = Chaser::neighbourSamples / (static_cast<double>(actors) * frames);
  state.counters["us_per_actor"] = benchmark::Counter(static_cast<double>(actors) * frames,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - allocationsBefore) / frames;
}

}  // namespace

BENCHMARK(BM_PathFollowing)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
