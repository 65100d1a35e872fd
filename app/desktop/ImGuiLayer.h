#pragma once

#include <imgui.h>

#include "app/desktop/FontSet.h"

namespace desktop {

// Dear ImGui as a 2D drawing layer over the 3D view: a context of its own whose units are
// framebuffer pixels, a font set, and the OpenGL 3 backend that draws its lists. Widgets are not
// used; the UI painter draws the engine's canvases into the background draw list.
//
// Needs a current OpenGL 3.3 context for its whole life.
class ImGuiLayer {
 public:
  ImGuiLayer();
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  bool IsValid() const { return _valid; }
  const FontSet& Fonts() const { return _fonts; }

  // Starts a frame over width x height pixels and hands out the list to draw into.
  ImDrawList& Begin(int width, int height, float deltaTime);
  // Draws the frame's lists into the bound framebuffer.
  void End();

 private:
  void LoadFonts();

  ImGuiContext* _context = nullptr;
  FontSet _fonts;
  bool _valid = false;
};

}  // namespace desktop
