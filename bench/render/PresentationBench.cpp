// The per-frame cost of presentation state: visibility of many renderers against the main camera,
// particle simulation and character animation, with the heap allocations per frame once warmed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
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

constexpr int PartsPerCharacter = 15;

// A looping clip that swings and bobs every part, with a footstep event twice a cycle.
std::shared_ptr<engine::AnimationClip> Gait(const char* name, float length, float swing) {
  auto clip = std::make_shared<engine::AnimationClip>(name, length, true);
  for (int part = 0; part < PartsPerCharacter; ++part) {
    engine::ClipTrack track;
    track.part = "Part" + std::to_string(part);
    for (int key = 0; key <= 4; ++key) {
      const float time = length * static_cast<float>(key) / 4.0f;
      const float side = key % 2 == 0 ? 1.0f : -1.0f;
      track.rotationKeys.push_back({time, {swing * side, 0.0f, 0.0f}});
      track.positionKeys.push_back({time, {0.0f, 0.02f * side, 0.0f}});
    }
    clip->AddTrack(std::move(track));
  }
  clip->AddEvent({0.0f, "TriggerStep", 0.0f, 0, ""});
  clip->AddEvent({length / 2.0f, "TriggerStep", 0.0f, 0, ""});
  return clip;
}

// Idle, walk and run blended by speed, an attack on a trigger and a death from any state: the
// shape of every character's controller.
std::shared_ptr<engine::AnimatorController> CharacterController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "Bench";
  controller->parameters = {{"VelocityMagnitude", engine::AnimatorParameterType::Float, 0.75f, 0, false},
                            {"Attack", engine::AnimatorParameterType::Trigger, 0.0f, 0, false},
                            {"OnDead", engine::AnimatorParameterType::Trigger, 0.0f, 0, false}};
  for (int part = 0; part < PartsPerCharacter; ++part) controller->parts.push_back("Part" + std::to_string(part));
  engine::AnimatorState locomotion;
  locomotion.name = "Locomotion";
  locomotion.blendTree.parameter = "VelocityMagnitude";
  locomotion.blendTree.children = {{Gait("Idle", 2.0f, 3.0f), 0.0f}, {Gait("Walk", 1.0f, 25.0f), 0.5f},
                                   {Gait("Run", 0.6f, 45.0f), 1.0f}};
  engine::AnimatorTransition attack;
  attack.destination = "Attack";
  attack.conditions = {{"Attack", engine::AnimatorConditionMode::If, 0.0f}};
  locomotion.transitions = {attack};
  engine::AnimatorTransition back;
  back.destination = "Locomotion";
  back.hasExitTime = true;
  engine::AnimatorState attacking{"Attack", Gait("Attack", 0.5f, 60.0f), {}, 1.0f, {back}};
  engine::AnimatorTransition die;
  die.destination = "Death";
  die.conditions = {{"OnDead", engine::AnimatorConditionMode::If, 0.0f}};
  controller->states = {locomotion, attacking, {"Death", Gait("Death", 1.0f, 90.0f), {}, 1.0f, {}}};
  controller->anyStateTransitions = {die};
  return controller;
}

// Characters walking and running at mixed speeds (two clips blended each), a chain of parts
// each, with a listener on their animation events as footsteps would have.
void BM_Animation(benchmark::State& state) {
  const auto characters = static_cast<int>(state.range(0));
  engine::Random::InitState(7);
  engine::World world;
  const auto controller = CharacterController();
  int steps = 0;
  for (int i = 0; i < characters; ++i) {
    engine::GameObject& character = world.CreateGameObject("Character");
    engine::Transform* parent = &character.transform();
    for (int part = 0; part < PartsPerCharacter; ++part) {
      // Spine and limbs: a few chains of parts, as rigs have.
      engine::GameObject& joint = world.CreateGameObject("Part" + std::to_string(part), part % 5 == 0 ? &character.transform() : parent);
      joint.transform().SetLocalPosition({0.0f, 0.3f, 0.0f});
      parent = &joint.transform();
    }
    auto& animator = character.AddComponent<engine::Animator>();
    animator.SetController(controller);
    animator.SetFloat("VelocityMagnitude", engine::Random::Range(0.3f, 1.0f));
    animator.OnAnimationEvent.Add([&steps](const engine::AnimationEvent&, const engine::AnimatorClipInfo& clip) {
      steps += clip.weight > 0.5f;
    });
  }
  StepAndCount(state, world, static_cast<double>(characters) * PartsPerCharacter);
  benchmark::DoNotOptimize(steps);
}

}  // namespace

BENCHMARK(BM_Visibility)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Particles)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Animation)->Arg(200)->Unit(benchmark::kMicrosecond);
