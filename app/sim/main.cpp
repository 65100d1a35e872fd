// dustline-sim: plays scenes headless and prints what happened.
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/common/AudioRecorder.h"
#include "app/common/CampaignRun.h"
#include "app/common/LaunchOptions.h"
#include "app/common/LevelRun.h"
#include "app/common/NumberArgument.h"
#include "app/common/PlayerDrivers.h"
#include "app/common/SceneRun.h"
#include "app/common/ScriptedPlayer.h"
#include "app/common/SoundFolders.h"
#include "app/common/WorldBootstrap.h"
#include "app/sim/DemoScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"

namespace {

// Thirty seconds of game time at 1/60 s a frame; only the built-in demo scene uses it, when no
// --frames is given.
constexpr int DefaultFrames = 1800;
// A run nobody wins plays 60 frames for every second of the limit: a day of game time is already
// hours of work, and a limit such as 1e30 s, which reads as a number, would never end.
constexpr float LongestMaxTime = 86400.0f;
constexpr int MostCampaignLevels = 1000;
constexpr float RecordedSeconds = 30.0f;

// The simulator's own settings, from its own options.
struct SimOptions {
  float maxTime = app::LevelRun::DefaultMaxGameTime;
  bool jsonReport = false;
  bool campaign = false;
  int levels = app::CampaignRun::DefaultLevels;
  // Empty means that nothing is recorded.
  std::filesystem::path recordAudio;
};

void PrintUsage() {
  std::cout << "usage: dustline-sim [options]\n"
               "  Plays a level headless in frames of 1/60 s until it is won or lost, and prints the\n"
               "  outcome; with --frames it plays exactly that many frames instead. Without --scene it\n"
               "  runs the built-in demo scene.\n"
            << app::LaunchOptions::Usage()
            << "  --max-time S       game seconds before the run counts as a timeout (default 600, at most 86400)\n"
               "  --report json      also print the outcome as one JSON object on the last line\n"
               "  --record-audio FILE.wav  write the mix of the run's first 30 s of sound (needs --scene)\n"
               "  --campaign         play the whole game from the boot scene as the scripted player: the menu,\n"
               "                     each level with its panels, the shop and the inventory between levels,\n"
               "                     up to three tries a level; --scene, --frames and --player do not apply\n"
               "  --levels N         with --campaign: the levels to win (default 11, at most 1000)\n";
}

// The simulator's own options; false with a message for a bad one.
bool TakeSimOption(int argc, char** argv, int& index, SimOptions& sim, std::string& error) {
  // False has two meanings, which main tells apart by `error`: empty means the argument is not one
  // of these options, filled means its value is missing or bad. The index moves only on success.
  const std::string arg = argv[index];
  if (arg == "--campaign") {
    // The one option here without a value, so it is taken before the check for a following
    // argument and moves the index by one, not two.
    sim.campaign = true;
    ++index;
    return true;
  }
  if (arg != "--max-time" && arg != "--report" && arg != "--levels" && arg != "--record-audio") return false;
  if (index + 1 >= argc) {
    error = arg + " needs a value";
    return false;
  }
  const std::string value = argv[index + 1];
  if (arg == "--max-time") {
    const std::optional<float> seconds = app::ParseNumberArgument<float>(value);
    // Zero is refused, while 86400 itself is accepted.
    if (!seconds || *seconds <= 0.0f || *seconds > LongestMaxTime) {
      error = "--max-time needs a positive number of seconds up to " + std::to_string(static_cast<int>(LongestMaxTime)) +
              ", got '" + value + "'";
      return false;
    }
    sim.maxTime = *seconds;
  } else if (arg == "--record-audio") {
    // The folder is checked before anything plays, because the file is written only after the run
    // and a bad path would otherwise show up at the very end.
    if (value.empty() || !app::LaunchOptions::CanBeFolder(std::filesystem::path(value).parent_path())) {
      error = "--record-audio needs a file in a folder, got '" + value + "'";
      return false;
    }
    sim.recordAudio = value;
  } else if (arg == "--levels") {
    const std::optional<int> levels = app::ParseNumberArgument<int>(value);
    if (!levels || *levels < 1 || *levels > MostCampaignLevels) {
      error = "--levels needs a whole number from 1 to " + std::to_string(MostCampaignLevels) + ", got '" + value + "'";
      return false;
    }
    sim.levels = *levels;
  } else if (value == "json") {
    // Only --report can get this far, as the check at the top let four names through and the other
    // three have their own branches.
    sim.jsonReport = true;
  } else {
    error = "--report knows only 'json', got '" + value + "'";
    return false;
  }
  index += 2;
  return true;
}

// Opens the world, plays with a fresh scripted player and returns the exit code: 0 when the
// campaign succeeded, 1 when it did not or the world did not open.
int PlayCampaign(const app::LaunchOptions& options, const SimOptions& sim) {
  const std::unique_ptr<app::WorldBootstrap> bootstrap = options.OpenWorld("dustline-sim");
  if (!bootstrap) return 1;
  app::ScriptedPlayer player{app::AdPolicy(options.ads)};
  const app::CampaignReport report = app::CampaignRun::Play(*bootstrap, sim.levels, player);
  std::cout << report.Summary() << "\n";
  if (!report.Succeeded()) std::cerr << "dustline-sim: the campaign ended early: " << report.error << "\n";
  // Printed for a failed campaign too, and last on standard output; the error above goes to
  // standard error, so a script can still read the final line as JSON.
  if (sim.jsonReport) std::cout << report.ToJson() << "\n";
  return report.Succeeded() ? 0 : 1;
}

}  // namespace

// Exit codes: 0 for a run that took place, 1 when content did not open or load, a campaign failed
// or the recording was not saved, 2 for bad arguments.
int main(int argc, char** argv) {
  app::LaunchOptions options;
  SimOptions sim;
  // There is no increment: whichever parser takes an argument moves i past it and its value. One
  // that reported success without moving i would loop here forever.
  for (int i = 1; i < argc;) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintUsage();
      return 0;
    }
    std::string error;
    switch (options.Take(argc, argv, i, error)) {
      case app::LaunchOptions::Parse::Taken:
        // Inside the switch, `continue` goes on with the argument loop.
        continue;
      case app::LaunchOptions::Parse::Invalid:
        std::cerr << "dustline-sim: " << error << "\n";
        return 2;
      case app::LaunchOptions::Parse::NotCommon:
        // The common options get the first look at each argument, so a name known to both would
        // never reach the simulator's own parser.
        if (TakeSimOption(argc, argv, i, sim, error)) continue;
        if (!error.empty()) {
          std::cerr << "dustline-sim: " << error << "\n";
          return 2;
        }
        std::cerr << "dustline-sim: unknown argument '" << arg << "'\n";
        PrintUsage();
        return 2;
    }
  }
  // Comes before the player is made, so in a campaign even an unknown --player name is not an
  // error.
  if (sim.campaign) return PlayCampaign(options, sim);
  const std::unique_ptr<app::PlayerDriver> player = app::PlayerDrivers::Make(options.player, app::AdPolicy(options.ads));
  if (!player) {
    std::cerr << "dustline-sim: unknown player '" << options.player << "' (known: " << app::PlayerDrivers::Names()
              << ")\n";
    return 2;
  }
  if (options.scene.empty()) {
    if (!sim.recordAudio.empty()) {
      std::cerr << "dustline-sim: --record-audio needs --scene\n";
      return 2;
    }
    // The demo builds its own world without OpenWorld, so the seed is applied here, before that
    // world exists.
    if (options.seed) engine::Random::InitState(*options.seed);
    std::cout << sim::RunDemoScene(options.frames.value_or(DefaultFrames)).summary << "\n";
    return 0;
  }

  const std::unique_ptr<app::WorldBootstrap> bootstrap = options.OpenWorld("dustline-sim");
  if (!bootstrap) return 1;
  const engine::SceneBuildEntry* scene = bootstrap->FindScene(options.scene);
  if (!scene) return 1;
  // The audio system takes ownership of the recorder, and this plain pointer is kept for saving
  // after the run. It stays usable as long as the output is not replaced and the bootstrap, which
  // holds the world, is alive.
  app::AudioRecorder* recorder = nullptr;
  if (!sim.recordAudio.empty()) {
    auto output = std::make_unique<app::AudioRecorder>(app::SoundFolders(bootstrap->ContentDir()), RecordedSeconds);
    recorder = output.get();
    engine::AudioSystem::Of(bootstrap->World()).SetOutput(std::move(output));
  }
  bool loaded = false;
  // A frame count replaces the play until won or lost, so the time limit plays no part in this
  // branch.
  if (options.frames) {
    const app::SceneRunReport report = app::SceneRun::Play(*bootstrap, *scene, *options.frames, *player);
    std::cout << report.summary << "\n";
    loaded = report.loaded;
  } else {
    const app::LevelRunReport report = app::LevelRun::Play(*bootstrap, *scene, sim.maxTime, *player);
    std::cout << report.Summary() << "\n";
    if (const std::string said = player->Summary(); !said.empty()) std::cout << said << "\n";
    if (sim.jsonReport) std::cout << report.ToJson() << "\n";
    // The exit code follows loading, not the outcome: a level that was lost or timed out still
    // ends with 0.
    loaded = report.loaded;
  }
  // Runs for both kinds of play, even when the scene did not load; a failed save gives 1 although
  // the level was played.
  if (std::string problem; recorder && !recorder->Save(sim.recordAudio, problem)) {
    std::cerr << "dustline-sim: " << problem << "\n";
    return 1;
  }
  return loaded ? 0 : 1;
}
