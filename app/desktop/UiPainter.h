#pragma once

#include <vector>

#include <imgui.h>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Canvas;
class Image;
class InputField;
class RectTransform;
class Slider;
class Text;
class Toggle;
class Transform;
class World;
}  // namespace engine

namespace desktop {

// Draws the world's canvases through an ImGui draw list, at their rect transforms: world-space
// canvases first, farthest first, projected by the main camera; then screen-space canvases by
// sorting order. Inside a canvas, parents before children and siblings in order, as the pointer
// sees them.
//
// Images are coloured shapes (filled horizontally, vertically or radially); texts use the given
// font scaled to their size; a selectable tints the graphics on its own object while pressed,
// and greys them while not interactable. Sliders, toggles and input fields are drawn in the
// front end's own look (track and knob, box and check mark, field with caret).
class UiPainter {
 public:
  // `pixelsPerPoint` is screen pixels per ImGui unit (the framebuffer scale on high-DPI displays).
  void Draw(engine::World& world, ImDrawList& drawList, ImFont* font, float pixelsPerPoint, float timeSeconds);

 private:
  // Where an element lies in ImGui coordinates: its four corners (bottom-left, bottom-right,
  // top-right, top-left) and how many ImGui units a canvas unit spans.
  struct Frame {
    ImVec2 corners[4];
    float unitScale = 1.0f;
    // The point at fractions (u, v) of the rect, v up.
    ImVec2 At(float u, float v) const;
    ImVec2 Min() const;
    ImVec2 Max() const;
  };

  bool FrameOf(const engine::RectTransform& rect, Frame& frame) const;
  void DrawCanvas(const engine::Canvas& canvas);
  void DrawObject(const engine::Transform& transform, const engine::Canvas& canvas);
  void DrawImage(const engine::Image& image, const Frame& frame, const engine::Color& color);
  void DrawText(const engine::Text& text, const Frame& frame, const engine::Color& color);
  void DrawSlider(const engine::Slider& slider, const Frame& frame);
  void DrawToggle(const engine::Toggle& toggle, const Frame& frame);
  void DrawInputField(const engine::InputField& field, const Frame& frame);
  void DrawTextLines(const char* text, const Frame& frame, float size, int alignment, ImU32 color);

  ImDrawList* _drawList = nullptr;
  ImFont* _font = nullptr;
  const engine::Camera* _camera = nullptr;
  float _pixelsPerPoint = 1.0f;
  float _screenHeight = 0.0f;
  float _time = 0.0f;
  std::vector<const engine::Canvas*> _order;  // reused every frame
};

}  // namespace desktop
