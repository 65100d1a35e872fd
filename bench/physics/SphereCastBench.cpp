// One PhysicsWorld::SphereCast of the kind the roaches make: a 0.5 m sphere cast 1 m sideways, on a
// 100 x 100 m floor with a wall and 200 standing capsules around (the crowd the broadphase has to
// sort through). The cases differ in where the sphere starts:
//   0  at an actor's feet on open floor: the sphere starts inside the floor and finds nothing;
//   1  at an actor's feet 1 m from a wall: it starts inside the floor and reaches the wall;
//   2  clear of the floor, 1 m from the wall: it reaches the wall.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/BenchBodies.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::Vector3;

constexpr int SolidLayer = 8;
constexpr int ActorLayer = 10;
constexpr int CrowdSize = 200;
constexpr float CastRadius = 0.5f;    // m
constexpr float CastDistance = 1.0f;  // m

void BM_SphereCast(benchmark::State& state) {
  engine::LayerSettings layers;
  layers.names[SolidLayer] = "Solid";
  layers.names[ActorLayer] = "Enemy";
  engine::World world;
  auto& physics = world.AddSystem<engine::PhysicsWorld>(layers, engine::PhysicsSettings{});
  bench::AddSolidBox(world, SolidLayer, {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f});
  // Its near face at x = 1.5: one metre beyond the edge of a sphere standing at the origin.
  bench::AddSolidBox(world, SolidLayer, {2.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 10.0f});
  engine::Random::InitState(20240601);
  for (int i = 0; i < CrowdSize; ++i) {
    engine::GameObject& actor = world.CreateGameObject("Actor");
    actor.SetLayer(ActorLayer);
    actor.transform().SetPosition({engine::Random::Range(-45.0f, 45.0f), 0.0f, engine::Random::Range(5.0f, 45.0f)});
    bench::AddStandingCapsule(actor, 0.25f, 0.5f);
  }
  world.Step(1.0f / 60.0f);

  const Vector3 origins[] = {{-20.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
  const Vector3 origin = origins[state.range(0)];
  const std::uint32_t obstacles = layers.GetMask({"Solid"});
  for (auto _ : state) {
    engine::RaycastHit hit;
    benchmark::DoNotOptimize(physics.SphereCast(origin, CastRadius, engine::Vectors::Right, hit, CastDistance, obstacles));
  }
}

}  // namespace

BENCHMARK(BM_SphereCast)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kNanosecond);
