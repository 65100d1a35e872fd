#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/balance/LevelRuns.h"

// Plays one level in dustline-sim child processes, every seed with every weapon, a number of them
// at a time, and tells its progress and every failed run on stderr.
class LevelPlayer {
 public:
  struct Settings {
    std::filesystem::path sim;
    std::filesystem::path contentDir;
    std::filesystem::path out;  // the runs' data folders go under out/runs
    int seeds = 1;
    int jobs = 1;
  };

  explicit LevelPlayer(Settings settings) : _settings(std::move(settings)) {}

  // `ordinal` and `levelCount` only place the level in the progress lines.
  LevelRuns Play(const std::string& level, const std::vector<std::string>& weapons, std::size_t ordinal,
                 std::size_t levelCount) const;

 private:
  // The run's report, or empty once the failure has been told (under `output`).
  std::optional<SimResult> PlayOne(const std::string& level, const std::string& weapon, int seed,
                                   std::mutex& output) const;

  Settings _settings;
};
