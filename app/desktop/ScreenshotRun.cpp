/*
 * Plays a scene without a window, draws the world once as the last frame left it, and writes that
 * picture to a file. The checks run in order of dependence: GL context, render target, renderer,
 * then the scene itself, and a failure at one returns false before the next step starts.
 */
#include "app/desktop/ScreenshotRun.h"

#include <cstdint>
#include <vector>

#include "app/common/SceneRun.h"
#include "app/common/WorldBootstrap.h"
#include "app/desktop/FrameRenderer.h"
#include "app/desktop/OffscreenGlContext.h"
#include "app/desktop/PngFile.h"
#include "app/desktop/RenderTarget.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

namespace desktop {

bool ScreenshotRun::Capture(app::WorldBootstrap& bootstrap, const engine::SceneBuildEntry& scene,
                            app::PlayerDriver& player, const Request& request) {
  // Declared before the target and the renderer, so it is destroyed after them and their GL
  // clean-up still has a context.
  const OffscreenGlContext context;
  if (!context.IsValid()) {
    engine::Log::Error("Screenshot: no offscreen OpenGL: ", context.Problem());
    return false;
  }
  RenderTarget target(request.width, request.height, 4);
  if (!target.IsComplete()) {
    engine::Log::Error("Screenshot: the driver cannot draw ", request.width, " x ", request.height, " pixels offscreen");
    return false;
  }
  FrameRenderer renderer;
  if (!renderer.IsValid()) return false;

  // Set before the first frame, so the scene plays at the size it is drawn at.
  engine::Screen::Of(bootstrap.World()).SetSize(request.width, request.height);
  engine::Application::Of(bootstrap.World()).SetHasKeyboard(true);
  const app::SceneRunReport report = app::SceneRun::Play(bootstrap, scene, request.frames, player);
  engine::Log::Info(report.summary);
  if (!report.loaded) return false;

  target.Bind();
  renderer.Draw(bootstrap.World(), request.showNavigation ? &bootstrap.NavigationDump() : nullptr, request.width,
                request.height);
  std::vector<std::uint8_t> pixels;
  target.ReadPixels(pixels);
  return WritePng(request.file, request.width, request.height, pixels);
}

}  // namespace desktop
