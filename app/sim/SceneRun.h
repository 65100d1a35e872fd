#pragma once

#include <cstddef>
#include <string>

namespace engine {
struct SceneBuildEntry;
}

namespace app {
class PlayerDriver;
class WorldBootstrap;
}  // namespace app

namespace sim {

struct SceneRunReport {
  bool loaded = false;
  int frames = 0;
  float seconds = 0.0f;
  std::size_t liveObjects = 0;
  std::string summary;
};

// Plays one content scene headless: opens it, then steps frames of exactly 1/60 s with the player
// steering before each, and tells what it saw.
class SceneRun {
 public:
  static constexpr float FrameSeconds = 1.0f / 60.0f;

  static SceneRunReport Play(app::WorldBootstrap& bootstrap, const engine::SceneBuildEntry& scene, int frames,
                             app::PlayerDriver& player);
};

}  // namespace sim
