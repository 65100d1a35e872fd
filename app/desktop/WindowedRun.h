#pragma once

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
class WindowedRun {
 public:
  // The process's exit code: 0 after the window was closed, 1 when it could not open or the
  // scene did not load.
  static int Play(app::WorldBootstrap& bootstrap, const engine::SceneBuildEntry& scene, app::PlayerDriver& player);
};

}  // namespace desktop
