#pragma once

#include "app/desktop/ImGuiLayer.h"
#include "app/desktop/ProblemPanel.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/UiPainter.h"

namespace engine {
class World;
struct NavMeshDebugDump;
}  // namespace engine

namespace desktop {

// One frame of a world into the bound framebuffer: the 3D view through the main camera, then the
// canvases over it. Needs a current OpenGL 3.3 context for its whole life.
class FrameRenderer {
 public:
  bool IsValid() const { return _scene.IsValid() && _imgui.IsValid(); }

  // Over width x height pixels, which should be the engine screen's size so the UI and the
  // pointer agree; navigation, when given, is drawn over the scene.
  void Draw(engine::World& world, const engine::NavMeshDebugDump* navigation, int width, int height);

  // The two halves apart, for measuring them.
  void DrawScene(engine::World& world, const engine::NavMeshDebugDump* navigation, int width, int height);
  void DrawUi(engine::World& world, int width, int height);

  // Drawn over everything while it shows problems.
  ProblemPanel& Problems() { return _problems; }

 private:
  SceneRenderer _scene;
  ImGuiLayer _imgui;
  UiPainter _ui;
  ProblemPanel _problems;
};

}  // namespace desktop
