/*
 * Draws the 3D scene first and the UI over it. The UI pass begins an ImGui frame, lets the canvas
 * painter and then the problem panel add to the same draw list, and renders that list at the end.
 */
#include "app/desktop/FrameRenderer.h"

#include "engine/core/World.h"

namespace desktop {

void FrameRenderer::Draw(engine::World& world, const engine::NavMeshDebugDump* navigation, int width, int height) {
  DrawScene(world, navigation, width, height);
  DrawUi(world, width, height);
}

void FrameRenderer::DrawScene(engine::World& world, const engine::NavMeshDebugDump* navigation, int width,
                              int height) {
  _scene.Draw(world, width, height, navigation);
}

void FrameRenderer::DrawUi(engine::World& world, int width, int height) {
  const engine::FrameTime& time = world.Time();
  ImDrawList& drawList = _imgui.Begin(width, height, time.UnscaledDeltaTime());
  _ui.Draw(world, drawList, _imgui.Fonts(), height, time.RealtimeSinceStartup());
  _problems.Draw(drawList, _imgui.Fonts(), width);
  _imgui.End();
}

}  // namespace desktop
