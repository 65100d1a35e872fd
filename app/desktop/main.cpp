// dustline: the desktop player. Opens a phone-shaped window on the start scene, or with
// --screenshot renders a scene offscreen and writes a PNG.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/common/LaunchOptions.h"
#include "app/common/NumberArgument.h"
#include "app/common/PlayerDrivers.h"
#include "app/common/WorldBootstrap.h"
#include "app/desktop/ScreenshotRun.h"
#include "app/desktop/WindowedRun.h"

namespace {

void PrintUsage() {
  std::cout << "usage: dustline [options]\n"
               "  Plays Dustline in a window, from the boot scene (else the first scene of the build list),\n"
               "  until the window is closed (or for --frames N).\n"
               "  --screenshot FILE   play --frames N (default 60) without a display and write the last frame as a PNG\n"
               "  --size WxH          the screenshot's size in pixels (default 1080x1920)\n"
               "  --navigation        draw the navigation mesh (N turns it over in the window)\n"
               "  --watch             with --scene, in the window: reload the scene when its scene, template or asset\n"
               "                      files change, keeping the camera; content problems show on screen\n"
            << app::LaunchOptions::Usage();
}

// Splits at the first 'x', so "1080x1920" gives 1080 and 1920. Each side must be a number from 16
// to 8192, both included. The width may already be written when the height fails, so the outputs
// count only when the result is true.
bool ParseSize(std::string_view text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  const auto whole = [](std::string_view part, int& out) {
    const std::optional<int> pixels = app::ParseNumberArgument<int>(part);
    if (!pixels || *pixels < 16 || *pixels > 8192) return false;
    out = *pixels;
    return true;
  };
  return whole(text.substr(0, x), width) && whole(text.substr(x + 1), height);
}

}  // namespace

// Exit codes tell the failures apart: 2 for a bad command line, 1 when the world, the scene or the
// run fails, and 0 for success or help.
int main(int argc, char** argv) {
  app::LaunchOptions options;
  desktop::ScreenshotRun::Request screenshot;
  bool watch = false;
  // The header has no increment because options take one or two arguments; each branch moves `i`
  // by what it used, and a new one must do the same or the loop never ends.
  for (int i = 1; i < argc;) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintUsage();
      return 0;
    }
    std::string error;
    // The shared options get the first look at each argument; what they neither take nor reject is
    // matched against the desktop's own below.
    const app::LaunchOptions::Parse parsed = options.Take(argc, argv, i, error);
    if (parsed == app::LaunchOptions::Parse::Taken) continue;
    if (parsed == app::LaunchOptions::Parse::Invalid) {
      std::cerr << "dustline: " << error << "\n";
      return 2;
    }
    const bool hasValue = i + 1 < argc;
    // Checked ahead of the branches that read argv[i + 1]. An empty value is refused too, because
    // an empty file name later means that no screenshot was asked for.
    if ((arg == "--screenshot" || arg == "--size") && (!hasValue || !*argv[i + 1])) {
      std::cerr << "dustline: " << arg << " needs a value\n";
      return 2;
    }
    if (arg == "--screenshot") {
      screenshot.file = argv[i + 1];
      i += 2;
    } else if (arg == "--size") {
      if (!ParseSize(argv[i + 1], screenshot.width, screenshot.height)) {
        std::cerr << "dustline: --size needs WIDTHxHEIGHT in pixels (16 to 8192), got '" << argv[i + 1] << "'\n";
        return 2;
      }
      i += 2;
    } else if (arg == "--navigation") {
      screenshot.showNavigation = true;
      ++i;
    } else if (arg == "--watch") {
      watch = true;
      ++i;
    } else {
      std::cerr << "dustline: unknown argument '" << arg << "'\n";
      PrintUsage();
      return 2;
    }
  }
  // Combinations are checked after the loop, so the order of the arguments does not matter.
  if (watch && options.scene.empty()) {
    std::cerr << "dustline: --watch needs --scene KEY, the scene to watch\n";
    return 2;
  }
  if (watch && !screenshot.file.empty()) {
    std::cerr << "dustline: --watch plays in a window and cannot go with --screenshot\n";
    return 2;
  }
  // In a window the mouse plays alongside (or instead of) the chosen player; a screenshot has none.
  const bool mouseIsThePlayer = screenshot.file.empty();
  // Made before the world is opened, so a mistyped player name is reported without loading content
  // first.
  const std::unique_ptr<app::PlayerDriver> player =
      app::PlayerDrivers::Make(options.player, app::AdPolicy(options.ads), mouseIsThePlayer);
  if (!player) {
    std::cerr << "dustline: unknown player '" << options.player << "' (known: " << app::PlayerDrivers::Names() << ")\n";
    return 2;
  }

  const std::unique_ptr<app::WorldBootstrap> bootstrap = options.OpenWorld("dustline");
  if (!bootstrap) return 1;
  // A named scene is looked up by its key; otherwise the content's own start scene is used.
  const engine::SceneBuildEntry* scene =
      options.scene.empty() ? bootstrap->StartScene() : bootstrap->FindScene(options.scene);
  if (!scene) {
    if (options.scene.empty()) std::cerr << "dustline: the content has no scene to play\n";
    return 1;
  }

  if (!screenshot.file.empty()) {
    // An unset --frames keeps the request's own default here, while the window below receives it
    // unset and plays until closed.
    screenshot.frames = options.frames.value_or(screenshot.frames);
    return desktop::ScreenshotRun::Capture(*bootstrap, *scene, *player, screenshot) ? 0 : 1;
  }
  // The navigation flag is stored in the screenshot request while parsing but applies to both
  // modes, so it is handed on from there.
  return desktop::WindowedRun::Play(*bootstrap, *scene, *player, {options.frames, watch, screenshot.showNavigation});
}
