// The per-frame cost of presentation state: visibility of many renderers against the main camera,
// and particle simulation, with the heap allocations per frame once warmed.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace {

void AddMainCamera(engine::World& world) {
  engine::GameObject& eye = world.CreateGameObject("Main Camera");
  eye.SetTag("MainCamera");
  eye.transform().SetPosition({0.0f, 20.0f, -20.0f});
  eye.transform().SetEulerAngles({45.0f, 0.0f, 0.0f});
  eye.AddComponent<engine::Camera>();
}

void StepAndCount(benchmark::State& state, engine::World& world, double itemsPerFrame) {
  for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);  // warm up: storage made, lists merged
  const std::uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) world.Step(1.0f / 60.0f);
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - allocationsBefore) / iterations;
  state.counters["s_per_item"] = benchmark::Counter(itemsPerFrame * iterations,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Renderers scattered over a 200 x 200 m arena, about a third of them in view.
void BM_Visibility(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  engine::Random::InitState(7);
  engine::World world;
  AddMainCamera(world);
  for (int i = 0; i < count; ++i) {
    engine::GameObject& object = world.CreateGameObject("Prop");
    object.transform().SetPosition({engine::Random::Range(-100.0f, 100.0f), 0.0f, engine::Random::Range(-100.0f, 100.0f)});
    object.AddComponent<engine::Renderer>();
  }
  StepAndCount(state, world, static_cast<double>(count));
}

// Looping emitters in steady state: 100 particles a second living 1 s, so 100 alive each.
void BM_Particles(benchmark::State& state) {
  const auto systems = static_cast<int>(state.range(0));
  engine::World world;
  for (int i = 0; i < systems; ++i) {
    auto& particles = world.CreateGameObject("Effect").AddComponent<engine::ParticleSystem>();
    particles.SetRateOverTime(100.0f);
    particles.SetStartLifetime({1.0f, 1.0f});
    particles.SetGravityModifier(1.0f);
    particles.SetMaxParticles(200);
  }
  for (int i = 0; i < 90; ++i) world.Step(1.0f / 60.0f);  // reach the steady state
  StepAndCount(state, world, static_cast<double>(systems) * 100.0);
}

}  // namespace

BENCHMARK(BM_Visibility)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Particles)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);
