// BM_Ragdolls: N puppets of eleven bodies standing 2 m apart on a floor are killed with a shove
// and fall, tumble and settle; one iteration is one frame of exactly one physics step (0.02 s),
// and every 200 steps (4 s, long enough for all of them to come to rest) a fresh crowd stands up
// outside the timing. The time per iteration is the cost of a step over a fall and its settling.
//
// BM_ActivePuppet: N living puppets following their (held) animated pose with muscles and pins:
// what an active puppet costs per step while it stands.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/PuppetRig.h"

namespace {

using engine::Vector3;

constexpr float StepSeconds = 0.02f;
constexpr int StepsPerFall = 200;
constexpr int PuppetLayer = 12;

struct Crowd {
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  std::vector<engine::Puppet*> puppets;

  explicit Crowd(int count) {
    world->AddSystem<engine::PhysicsWorld>();
    engine::GameObject& floor = world->CreateGameObject("Floor");
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<engine::BoxCollider>().SetSize({200.0f, 1.0f, 200.0f});
    const int perRow = 10;
    for (int i = 0; i < count; ++i) {
      const Vector3 feet{static_cast<float>(i % perRow) * 2.0f, 0.0f, static_cast<float>(i / perRow) * 2.0f};
      puppets.push_back(&engine::testing::HumanPuppet(*world, "Figure", feet, PuppetLayer));
    }
    world->Step(StepSeconds);
  }

  void KillAll() {
    for (engine::Puppet* puppet : puppets) {
      puppet->SetState(engine::PuppetState::Dead);
      for (const engine::Ref<engine::Rigidbody>& body : puppet->Bodies()) {
        body->AddForce({1.5f, 0.0f, 3.0f}, engine::ForceMode::VelocityChange);
      }
    }
  }
};

void BM_Ragdolls(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::unique_ptr<Crowd> crowd;
  int step = StepsPerFall;
  for (auto _ : state) {
    if (step == StepsPerFall) {
      state.PauseTiming();
      crowd = std::make_unique<Crowd>(count);
      crowd->KillAll();
      step = 0;
      state.ResumeTiming();
    }
    crowd->world->Step(StepSeconds);
    ++step;
  }
  state.counters["bodies"] = static_cast<double>(count * 11);
}
BENCHMARK(BM_Ragdolls)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_ActivePuppet(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) crowd.world->Step(StepSeconds);
}
BENCHMARK(BM_ActivePuppet)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
