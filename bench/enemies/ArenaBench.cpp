// The shipped arena (content/scenes/arena.json: a 100 x 100 m floor, 30 obstacles, nine
// stationary humans) with N common roaches from its "Roach" pool hunting the humans: their full AI
// (state machine, target scans, bites, retreats, circling), path following with refreshes every
// 0.5 s, side-stepping of neighbours and controller physics, all as the shipped template authors
// them. The roaches come out of the pool over the first second, as a spawner lets them out, on
// open floor all over the arena; after 2 simulated seconds of warm-up one iteration is one frame of
// 1/60 s, over a fixed stretch of frames. The camera over the arena sees every roach, so none runs
// the cheaper off-screen physics.
#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/ShippedGame.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/ObjectTree.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshSourceCollector.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/GameConstants.h"
#include "game/core/ObjectPooler.h"
#include "game/enemies/RoachBehaviour.h"

namespace {

using engine::Vector3;

constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr int SpawnFrames = 60;
constexpr int WarmUpFrames = 120;
// Every count of roaches is timed over the same stretch of the hunt, seconds 2 to 12: the approach
// and the first rounds of bites, retreats and circling.
constexpr int MeasuredFrames = 600;
constexpr const char* RoachTag = "Roach";
constexpr const char* RoachTemplate = "templates/roach.json";

class Arena {
 public:
  explicit Arena(int roaches) : _game(20261223) {
    engine::ContentErrors errors;
    const auto scene = _game.Assets().PrepareScene("scenes/arena.json", errors);
    if (!scene || !errors.Empty()) throw std::runtime_error("the arena does not load: " + errors.ToString());
    std::vector<engine::GameObject*> created;
    scene->Build(_game.World(), nullptr, std::nullopt, created);
    _game.World().AddSystem<engine::NavigationSystem>().LoadMesh(
        engine::CollectNavMeshSource(_game.World(), _game.Project().navigation.sourceLayerMask, "arena"),
        _game.Project().navigation);
    Step();  // the pools fill before the pooler's first frame

    ObjectPooler& pooler = *ObjectPooler::Instance();
    const int missing = roaches - pooler.GetPooledObjectsCount(RoachTag);
    if (missing > 0) pooler.AddPoolForced(RoachTag, _game.Assets().LoadTemplate(RoachTemplate), missing);
    engine::PhysicsWorld& physics = *_game.World().GetSystem<engine::PhysicsWorld>();
    const std::uint32_t solid = engine::LayerMask::MaskOf(GameConstants::SolidLayerIndex);
    while (static_cast<int>(_spawnPoints.size()) < roaches) {
      const Vector3 point{engine::Random::Range(-47.0f, 47.0f), 0.0f, engine::Random::Range(-47.0f, 47.0f)};
      if (!physics.CheckSphere(point + Vector3(0, 1, 0), 0.9f, solid)) _spawnPoints.push_back(point);
    }
  }

  void WarmUp() {
    ObjectPooler& pooler = *ObjectPooler::Instance();
    for (int frame = 0; frame < WarmUpFrames; ++frame) {
      for (std::size_t i = static_cast<std::size_t>(frame); frame < SpawnFrames && i < _spawnPoints.size();
           i += SpawnFrames) {
        engine::GameObject* roach = pooler.SpawnObjectFromPool(RoachTag, _spawnPoints[i], engine::QuaternionIdentity);
        _roaches.push_back(roach->GetComponent<RoachBehaviour>());
      }
      Step();
    }
  }

  void Step() { _game.World().Step(FrameSeconds); }

  // Sums, over the frames, the neighbours each roach found at its last avoidance scan: the
  // crowd's density, which decides how much side-stepping and pushing each roach does.
  void StepAndSample() {
    Step();
    for (const RoachBehaviour* roach : _roaches) neighbours += static_cast<double>(roach->AvoidTargets().size());
  }
  double neighbours = 0.0;

  int Hunting() const {
    int hunting = 0;
    for (const RoachBehaviour* roach : _roaches) hunting += roach->TargetExist() ? 1 : 0;
    return hunting;
  }

 private:
  bench::ShippedGame _game;
  std::vector<Vector3> _spawnPoints;
  std::vector<RoachBehaviour*> _roaches;
};

void BM_Arena(benchmark::State& state) {
  const auto roaches = static_cast<int>(state.range(0));
  Arena arena(roaches);
  arena.WarmUp();

  const std::uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) arena.StepAndSample();
  const auto frames = static_cast<double>(state.iterations());
  state.counters["hunting"] = static_cast<double>(arena.Hunting()) / roaches;
  state.counters["neighbours"] = arena.neighbours / (roaches * frames);
  state.counters["us_per_roach"] = benchmark::Counter(static_cast<double>(roaches) * frames,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - allocationsBefore) / frames;
}

}  // namespace

BENCHMARK(BM_Arena)->Arg(50)->Arg(200)->Arg(1000)->Iterations(MeasuredFrames)->Unit(benchmark::kMicrosecond);
