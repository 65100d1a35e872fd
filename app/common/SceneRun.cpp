/*
 * Opens a scene through the bootstrap, alternates player and world for a fixed number of frames,
 * then surveys the objects once for the report. If loading fails, only the summary is filled and
 * the player is never called.
 */
#include "app/common/SceneRun.h"

#include <sstream>

#include "app/common/PlayerDriver.h"
#include "app/common/WorldBootstrap.h"
#include "engine/content/SceneManager.h"
#include "engine/core/World.h"

namespace app {

SceneRunReport SceneRun::Play(WorldBootstrap& bootstrap, const engine::SceneBuildEntry& scene, int frames,
                              PlayerDriver& player) {
  SceneRunReport report;
  std::ostringstream summary;
  summary << "scene '" << scene.key << "' (" << scene.path << "): ";
  report.loaded = bootstrap.OpenScene(scene, FrameSeconds);
  if (!report.loaded) {
    summary << "could not be loaded (see the log)";
    report.summary = summary.str();
    return report;
  }
  engine::World& world = bootstrap.World();
  // Read after opening, so the reported seconds cover only the frames stepped below.
  const float start = world.Time().Time();
  for (int frame = 0; frame < frames; ++frame) {
    // The player acts first so that its input is in place when this same frame is stepped.
    player.BeforeFrame(world, FrameSeconds);
    world.Step(FrameSeconds);
  }
  report.frames = frames;
  report.seconds = world.Time().Time() - start;
  for (const auto& object : world.Objects()) {
    if (object->ActiveInHierarchy()) ++report.liveObjects;
  }
  summary << frames << " frames, " << report.seconds << " s; " << report.liveObjects << " objects active at the end";
  if (const std::string said = player.Summary(); !said.empty()) summary << "; " << said;
  report.summary = summary.str();
  return report;
}

}  // namespace app
