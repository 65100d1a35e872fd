// A shipped level as the simulator plays it: the scripted player walks the level toward its goal,
// the character aims and shoots by itself, spawners release their waves, every enemy runs its AI,
// path following and physics. BM_Level times one frame of 1/60 s in combat, after 20 simulated
// seconds of play; BM_LevelRun times a whole run and reports how much faster than real time the
// simulator plays it.
//
// The argument is the scene's build index (1: the tutorial, 2: desert_1, 3: desert_2, 4: desert_3,
// 5: forest_1, 6: forest_2, 7: forest_3, 8: city_1, 9: city_2, 10: city_3).
// BM_LevelWithoutAllies plays a level with its allies switched off before the first frame: set
// beside BM_Level, it gives what the allies cost a frame, their own AI and queries together with
// the fighting they add.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/common/LevelRun.h"
#include "app/common/ScriptedPlayer.h"
#include "app/common/WorldBootstrap.h"
#include "bench/support/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/allies/BaseAllyBehaviour.h"
#include "game/flow/GameManager.h"

namespace {

constexpr float FrameSeconds = app::LevelRun::FrameSeconds;
constexpr int WarmUpFrames = 20 * 60;
// Every level is timed over the same stretch of play, seconds 20 to 50.
constexpr int MeasuredFrames = 30 * 60;
constexpr std::uint64_t Seed = 1;

// A level opened in a fresh data folder with the progress of a first run.
class LevelSession {
 public:
  explicit LevelSession(int buildIndex)
      : _data(std::filesystem::temp_directory_path() / "dustline-bench-level"),
        _bootstrap(std::make_unique<app::WorldBootstrap>(
            app::WorldBootstrap::Options{DUSTLINE_CONTENT_ROOT, ResetFolder(_data), Seed})) {
    GameManager::Reset();
    const engine::ProjectSettings& settings = _bootstrap->Settings();
    const engine::SceneBuildEntry* scene = settings.FindScene(buildIndex);
    if (!scene) throw std::runtime_error("no scene at that build index");
    _scene = scene;
  }
  ~LevelSession() { GameManager::Reset(); }

  app::WorldBootstrap& Bootstrap() { return *_bootstrap; }
  const engine::SceneBuildEntry& Scene() const { return *_scene; }

 private:
  static std::filesystem::path ResetFolder(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
  }

  std::filesystem::path _data;
  std::unique_ptr<app::WorldBootstrap> _bootstrap;
  const engine::SceneBuildEntry* _scene = nullptr;
};

void TimeCombatFrames(benchmark::State& state, bool withAllies) {
  LevelSession session(static_cast<int>(state.range(0)));
  app::WorldBootstrap& bootstrap = session.Bootstrap();
  if (!bootstrap.OpenScene(session.Scene(), FrameSeconds)) {
    state.SkipWithError("the level does not load");
    return;
  }
  state.SetLabel(session.Scene().key);
  engine::World& world = bootstrap.World();
  if (!withAllies) {
    std::vector<BaseAllyBehaviour*> allies;
    world.FindObjectsOfType(allies);
    for (BaseAllyBehaviour* ally : allies) ally->gameObject().SetActive(false);
  }
  app::ScriptedPlayer player;
  const auto frame = [&] {
    player.BeforeFrame(world, FrameSeconds);
    world.Step(FrameSeconds);
  };
  for (int i = 0; i < WarmUpFrames; ++i) frame();

  const std::uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) frame();
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
}

void BM_Level(benchmark::State& state) { TimeCombatFrames(state, true); }
BENCHMARK(BM_Level)->DenseRange(1, 10)->Iterations(MeasuredFrames)->Unit(benchmark::kMicrosecond);

void BM_LevelWithoutAllies(benchmark::State& state) { TimeCombatFrames(state, false); }
BENCHMARK(BM_LevelWithoutAllies)->Arg(4)->Iterations(MeasuredFrames)->Unit(benchmark::kMicrosecond);

void BM_LevelRun(benchmark::State& state) {
  for (auto _ : state) {
    LevelSession session(static_cast<int>(state.range(0)));
    app::ScriptedPlayer player;
    const auto start = std::chrono::steady_clock::now();
    const app::LevelRunReport report =
        app::LevelRun::Play(session.Bootstrap(), session.Scene(), app::LevelRun::DefaultMaxGameTime, player);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    state.SetLabel(session.Scene().key + ": " + report.result);
    state.counters["game_seconds"] = report.gameTime;
    state.counters["sim_speed"] = report.realTime / wall.count();
  }
}
BENCHMARK(BM_LevelRun)->DenseRange(1, 10)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
