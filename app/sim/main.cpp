// dustline-sim: plays scenes headless and prints what happened.
#include <iostream>
#include <memory>
#include <string>

#include "app/common/LaunchOptions.h"
#include "app/common/PlayerDrivers.h"
#include "app/common/SceneRun.h"
#include "app/common/WorldBootstrap.h"
#include "app/sim/DemoScene.h"
#include "engine/core/Random.h"

namespace {

constexpr int DefaultFrames = 1800;

void PrintUsage() {
  std::cout << "usage: dustline-sim [options]\n"
               "  Plays a scene headless for N frames of 1/60 s and prints the outcome. Without --scene it\n"
               "  runs the built-in demo scene.\n"
            << app::LaunchOptions::Usage();
}

}  // namespace

int main(int argc, char** argv) {
  app::LaunchOptions options;
  for (int i = 1; i < argc;) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintUsage();
      return 0;
    }
    std::string error;
    switch (options.Take(argc, argv, i, error)) {
      case app::LaunchOptions::Parse::Taken:
        continue;
      case app::LaunchOptions::Parse::Invalid:
        std::cerr << "dustline-sim: " << error << "\n";
        return 2;
      case app::LaunchOptions::Parse::NotCommon:
        std::cerr << "dustline-sim: unknown argument '" << arg << "'\n";
        PrintUsage();
        return 2;
    }
  }
  const std::unique_ptr<app::PlayerDriver> player = app::PlayerDrivers::Make(options.player);
  if (!player) {
    std::cerr << "dustline-sim: unknown player '" << options.player << "' (known: " << app::PlayerDrivers::Names()
              << ")\n";
    return 2;
  }
  const int frames = options.frames.value_or(DefaultFrames);

  if (options.scene.empty()) {
    if (options.seed) engine::Random::InitState(*options.seed);
    std::cout << sim::RunDemoScene(frames).summary << "\n";
    return 0;
  }

  app::WorldBootstrap bootstrap({options.contentDir, options.dataDir, options.seed});
  if (!bootstrap.IsReady()) {
    std::cerr << "dustline-sim: the content folder " << options.contentDir << " cannot be used (see the log)\n";
    return 1;
  }
  const engine::SceneBuildEntry* scene = bootstrap.FindScene(options.scene);
  if (!scene) return 1;
  const app::SceneRunReport report = app::SceneRun::Play(bootstrap, *scene, frames, *player);
  std::cout << report.summary << "\n";
  return report.loaded ? 0 : 1;
}
