// A spawner-heavy frame: N single spawners and N/2 group spawners (groups of 4 every 2 s, the
// handicap on) all holding the player in their boxes, over one shared pool of 4N stand-in
// enemies. In the busy frame something kills one living enemy every frame, so the spawners keep
// releasing: each frame pays every spawner's box test and timer, the releases due (pool ring,
// switch off and on, health reset, death subscription) and one death (stats events, the
// spawner's handler, the enemy's switch-off routine). In the full frame nobody dies: every
// spawner is at its cap and pays only its checks.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/EngineTypes.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/ObjectTree.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameTypes.h"
#include "game/actors/EntityStats.h"
#include "game/core/GameConstants.h"
#include "game/core/IPooledObject.h"
#include "game/core/ObjectPooler.h"

namespace {

using namespace engine;

constexpr float FrameSeconds = 1.0f / 60.0f;

// Comes back from the pool with full health, as every pooled enemy does.
class BenchMob final : public Behaviour, public IPooledObject {
 public:
  void OnObjectSpawn() override {
    if (auto* stats = GetComponent<EntityStats>()) stats->ResetHealth();
    ++releases;
  }
  static inline std::uint64_t releases = 0;
};

void RegisterBenchTypes(TypeRegistry& registry) { registry.Add<BenchMob>("BenchMob"); }

std::string SpawnerObject(int index, bool group) {
  const float x = static_cast<float>(index % 8) - 3.5f;
  const float z = static_cast<float>(index / 8) - 1.0f;
  const std::string id = (group ? "group" : "single") + std::to_string(index);
  const std::string component =
      group ? R"("type": "GroupMobSpawnerTrigger", "_groupSize": 4, "_spawnDeley": 2, "_enableHandicap": true)"
            : R"("type": "MobSpawnerTrigger")";
  return R"(, { "name": ")" + id + R"(", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
         R"(], "components": [ { "type": "BoxCollider", "_size": [20, 4, 20], "_isTrigger": true },
           { )" + component + R"(, "_mobToSpawn": "templates/mob.json", "_spawnPoint": ")" + id + R"(_point" } ],
         "children": [ { "id": ")" + id + R"(_point", "name": "Point", "position": [0, 0, 6] } ] })";
}

// The level: a temporary content folder, its database and a world built from it.
struct SpawnerLevel {
  explicit SpawnerLevel(int singles) {
    const std::string name = "dustline-bench-level-" + std::to_string(std::random_device{}());
    folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder / "templates");
    std::filesystem::create_directories(folder / "scenes");
    std::ofstream(folder / "templates/mob.json") << R"({ "name": "Mob", "layer": "Enemy", "components": [
      { "type": "EntityStats", "_type": "Enemy", "_maxHealth": 10, "_disableTime": 0.5 }, { "type": "BenchMob" } ] })";
    std::string scene = R"({ "objects": [
      { "name": "Pooler", "components": [ { "type": "ObjectPooler", "Pools": [
        { "Tag": "Mob", "Template": "templates/mob.json", "Size": )" +
                        std::to_string(4 * singles) + R"( } ] } ] },
      { "name": "Player", "layer": "Ally", "components": [
        { "type": "EntityStats", "_maxHealth": 100 }, { "type": "PlayerAimBehaviour" }, { "type": "PlayerBehaviour" } ] })";
    for (int i = 0; i < singles; ++i) scene += SpawnerObject(i, false);
    for (int i = 0; i < singles / 2; ++i) scene += SpawnerObject(i, true);
    std::ofstream(folder / "scenes/level.json") << scene << "] }";

    LayerSettings layers;
    layers.names[GameConstants::AllyLayerIndex] = "Ally";
    layers.names[GameConstants::EnemyLayerIndex] = "Enemy";
    LayerMask::SetLayerSettings(layers);
    RegisterEngineTypes(registry);
    RegisterGameTypes(registry);
    RegisterBenchTypes(registry);
    assets = std::make_unique<AssetDatabase>(registry, folder, layers);
    world.AddSystem<PhysicsWorld>(layers, PhysicsSettings{});
    ContentErrors errors;
    auto tree = assets->PrepareScene("scenes/level.json", errors);
    if (!errors.Empty()) errors.Log();
    std::vector<GameObject*> created;
    tree->Build(world, nullptr, std::nullopt, created);
    world.Step(FrameSeconds);  // pools filled
    copies = *ObjectPooler::Instance()->GetPooledObjects("Mob");
  }
  ~SpawnerLevel() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  // Kills one living, released enemy, searching from a random copy.
  void KillOne() {
    const std::size_t start = static_cast<std::size_t>(Random::Range(0, static_cast<int>(copies.size())));
    for (std::size_t i = 0; i < copies.size(); ++i) {
      GameObject& copy = *copies[(start + i) % copies.size()];
      if (!copy.ActiveSelf()) continue;
      auto* stats = copy.GetComponent<EntityStats>();
      if (stats->IsDead()) continue;
      stats->TakeDamage(AttackInfo(100.0f, nullptr, false));
      return;
    }
  }

  std::filesystem::path folder;
  TypeRegistry registry;
  std::unique_ptr<AssetDatabase> assets;
  World world;
  std::vector<GameObject*> copies;
};

void RunSpawnerFrames(benchmark::State& state, bool kill) {
  const Log::Sink previousSink = Log::SetSink([](LogLevel, std::string_view) {});
  Random::InitState(7);
  const int singles = static_cast<int>(state.range(0));
  SpawnerLevel level(singles);
  for (int frame = 0; frame < 240; ++frame) {  // every spawner under way
    level.KillOne();
    level.world.Step(FrameSeconds);
  }
  // Without deaths, ten seconds bring every spawner to its cap.
  for (int frame = 0; !kill && frame < 600; ++frame) level.world.Step(FrameSeconds);
  const std::uint64_t releasesBefore = BenchMob::releases;
  const std::uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) {
    if (kill) level.KillOne();
    level.world.Step(FrameSeconds);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["spawners"] = singles + singles / 2;
  state.counters["releases/frame"] = static_cast<double>(BenchMob::releases - releasesBefore) / frames;
  state.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - allocationsBefore) / frames;
  Log::SetSink(previousSink);
}
void BM_SpawnerBusyFrame(benchmark::State& state) { RunSpawnerFrames(state, true); }
void BM_SpawnerFullFrame(benchmark::State& state) { RunSpawnerFrames(state, false); }
BENCHMARK(BM_SpawnerBusyFrame)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpawnerFullFrame)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

}  // namespace
