#pragma once

#include <optional>

namespace engine {
struct SceneBuildEntry;
}

namespace app {
class PlayerDriver;
class WorldBootstrap;
}  // namespace app

namespace desktop {

// The player in its window until it is closed: SDL's events feed the pointer and the keys before
// every frame, the world steps by the real time that passed, and the frame is drawn and shown, at
// the frame rate and vertical sync the game asks for. The engine's screen follows the window's
// framebuffer size, and sound plays through the audio device when there is one.
//
// Watching, the scene reloads whenever one of its files changes (app::SceneWatch), and the
// problems of a broken edit show over the frame while the last good scene plays on.
class WindowedRun {
 public:
  struct Request {
    std::optional<int> frames;    // until the window is closed when unset
    bool watch = false;           // reload the scene when its files change
    bool showNavigation = false;  // start with the navigation mesh drawn (N turns it over)
  };

  // The process's exit code: 0 after the window was closed (or after the frames asked for), 1
  // when it could not open or the scene did not load.
  static int Play(app::WorldBootstrap& bootstrap, const engine::SceneBuildEntry& scene, app::PlayerDriver& player,
                  const Request& request);
};

}  // namespace desktop
