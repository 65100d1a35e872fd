/*
 * Turns one level into a list of weapon and seed pairs and lets a pool of threads work through it,
 * each pair in a child process of its own. PlayOne starts the simulator, reads its report and
 * returns either a result or nothing. Play gathers the results and counts the failures. One mutex
 * guards both the gathered results and stderr, so progress lines and failure messages do not mix.
 */
#include "tools/balance/LevelPlayer.h"

#include <algorithm>
#include <atomic>
#include <iostream>
#include <thread>
#include <tuple>

#include "tools/balance/SimProcess.h"

namespace {
constexpr const char* Program = "dustline-balance";
}

LevelRuns LevelPlayer::Play(const std::string& level, const std::vector<std::string>& weapons, std::size_t ordinal,
                            std::size_t levelCount) const {
  struct Run {
    std::string weapon;
    int seed;
  };
  std::vector<Run> runs;
  for (const std::string& weapon : weapons) {
    for (int seed = 1; seed <= _settings.seeds; ++seed) runs.push_back({weapon, seed});
  }
  LevelRuns results{level, weapons, {}, 0};
  // Hands out the indexes: next++ gives each thread a different run, and an index past the end
  // stops the thread.
  std::atomic<std::size_t> next = 0;
  std::size_t done = 0;
  std::mutex mutex;
  const auto work = [&] {
    for (std::size_t index = next++; index < runs.size(); index = next++) {
      const std::optional<SimResult> result = PlayOne(level, runs[index].weapon, runs[index].seed, mutex);
      // Taken only after PlayOne has returned, since PlayOne may lock the same mutex and it is not
      // recursive. The child runs without the lock, or the runs would go one at a time.
      const std::lock_guard lock(mutex);
      if (result) {
        results.runs.push_back(*result);
      } else {
        ++results.failed;
      }
      std::cerr << Program << ": " << level << " (level " << ordinal + 1 << " of " << levelCount << "): " << ++done
                << "/" << runs.size() << " runs done\n";
    }
  };
  {
    // The inner scope joins the threads: each jthread waits in its destructor, so the sort below
    // sees every result.
    std::vector<std::jthread> workers;
    const std::size_t threads = std::min(runs.size(), static_cast<std::size_t>(_settings.jobs));
    for (std::size_t i = 0; i < threads; ++i) workers.emplace_back(work);
  }
  // Runs end in any order; the same results make the same report.
  std::ranges::sort(results.runs, [](const SimResult& a, const SimResult& b) {
    return std::tie(a.weapon, a.seed) < std::tie(b.weapon, b.seed);
  });
  return results;
}

std::optional<SimResult> LevelPlayer::PlayOne(const std::string& level, const std::string& weapon, int seed,
                                              std::mutex& output) const {
  // A data folder of its own, so that runs at the same time never share a save file.
  const std::filesystem::path folder = _settings.out / "runs" / (level + "-" + weapon + "-" + std::to_string(seed));
  const std::filesystem::path log = folder / "stderr.txt";
  const std::vector<std::string> arguments{_settings.sim.string(), "--scene", level, "--player", "scripted",
                                           "--seed", std::to_string(seed), "--weapon", weapon, "--report", "json",
                                           "--data-dir", folder.string(), "--content-dir",
                                           _settings.contentDir.string()};
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  SimProcess::Outcome outcome;
  if (error) {
    outcome.problem = folder.string() + " cannot be made: " + error.message();
  } else {
    outcome = SimProcess::Run(arguments, log);
  }
  std::string problem = outcome.problem;
  std::optional<SimResult> result;
  // FromOutput sets the problem when the report cannot be read, so a run with exit code 0 can
  // still fail.
  if (outcome.Succeeded()) result = SimResult::FromOutput(outcome.output, problem);
  if (result) {
    std::filesystem::remove_all(folder, error);  // a folder left behind only takes room
    return result;
  }
  // The folder stays in place on this path, because it holds the log that the message names.
  const std::lock_guard lock(output);
  std::cerr << Program << ": a run failed: " << SimProcess::CommandLine(arguments) << "\n  exit code "
            << outcome.exitCode << (problem.empty() ? "" : "; " + problem) << "; its log is " << log.string() << "\n";
  return std::nullopt;
}
