#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The command-line options both front ends take:
//
//   --scene KEY        a build-list key, a scene file's name under scenes/, or its content path
//   --content-dir DIR  else $DUSTLINE_CONTENT_DIR, else ./content
//   --data-dir DIR     else the platform's data folder
//   --seed N           else seeded from the clock
//   --frames N         how many frames of 1/60 s to run (headless runs and screenshots)
//   --player NAME      who steers the pointer ("idle": nobody)
struct LaunchOptions {
  enum class Parse { Taken, NotCommon, Invalid };

  std::string scene;
  std::filesystem::path contentDir;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::uint64_t> seed;
  std::optional<int> frames;
  std::string player = "idle";

  LaunchOptions();

  // Reads the option at argv[index] (and its value, moving index past it). NotCommon leaves index
  // alone for the front end's own options; Invalid puts the reason in `error`.
  Parse Take(int argc, char** argv, int& index, std::string& error);

  // The lines of a usage text that describe these options.
  static std::string Usage();
};

}  // namespace app
