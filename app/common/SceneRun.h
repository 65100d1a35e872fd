#pragma once

#include <cstddef>
#include <string>

namespace engine {
struct SceneBuildEntry;
}

namespace app {

class PlayerDriver;
class WorldBootstrap;

struct SceneRunReport {
  bool loaded = false;
  int frames = 0;
  float seconds = 0.0f;
  std::size_t liveObjects = 0;
  std::string summary;
};

// Plays one content scene without drawing it: opens it, then steps frames of exactly 1/60 s with the
// player steering before each, and tells what it saw. The simulator prints the report; the
// desktop's screenshots draw the last frame.
class SceneRun {
 public:
  static constexpr float FrameSeconds = 1.0f / 60.0f;

  static SceneRunReport Play(WorldBootstrap& bootstrap, const engine::SceneBuildEntry& scene, int frames,
                             PlayerDriver& player);
};

}  // namespace app
