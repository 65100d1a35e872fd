// The whole game as the simulator's --campaign plays it: from the boot scene of a fresh data
// folder through the menu, the tutorial and the desert levels with their panels, the shop and the
// inventory. BM_Campaign reports how many simulated seconds it plays per second of wall-clock time.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/common/CampaignRun.h"
#include "app/common/ScriptedPlayer.h"
#include "app/common/WorldBootstrap.h"
#include "game/flow/GameManager.h"

namespace {

constexpr std::uint64_t Seed = 1;
constexpr int TutorialAndDesertLevels = 4;

void BM_Campaign(benchmark::State& state) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "dustline-bench-campaign";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    GameManager::Reset();
    app::WorldBootstrap bootstrap(app::WorldBootstrap::Options{DUSTLINE_CONTENT_ROOT, data, Seed});
    app::ScriptedPlayer player;
    state.ResumeTiming();
    const app::CampaignReport report = app::CampaignRun::Play(bootstrap, TutorialAndDesertLevels, player);
    if (!report.Succeeded()) state.SkipWithError(report.error.c_str());
    state.SetLabel(std::to_string(report.levelsWon) + " levels won in " + std::to_string(report.runs.size()) + " runs");
    state.counters["simulated_seconds"] = report.simulatedSeconds;
    state.counters["sim_speed"] = report.simulatedSeconds / report.wallSeconds;
  }
  GameManager::Reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_Campaign)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
