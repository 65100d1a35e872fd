#pragma once

#include <filesystem>

namespace engine {
struct SceneBuildEntry;
}

namespace app {
class PlayerDriver;
class WorldBootstrap;
}  // namespace app

namespace desktop {

// A screenshot without a display: the scene is played for some frames exactly as the simulator
// plays it, then its last frame is drawn offscreen (EGL, no window) and written as a PNG.
class ScreenshotRun {
 public:
  struct Request {
    std::filesystem::path file;
    int frames = 60;
    int width = 1080;  // pixels: the default window at a pixel ratio of 2
    int height = 1920;
    bool showNavigation = false;
  };

  // False, with the reason in the log, when the scene does not load, offscreen drawing is not
  // available or the file cannot be written.
  static bool Capture(app::WorldBootstrap& bootstrap, const engine::SceneBuildEntry& scene, app::PlayerDriver& player,
                      const Request& request);
};

}  // namespace desktop
