#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include <imgui.h>

#include "engine/math/Color.h"
#include "engine/ui/Text.h"

namespace engine {
class Camera;
class Canvas;
class Graphic;
class Image;
class InputField;
class RectTransform;
class Slider;
class Toggle;
class Transform;
class World;
}  // namespace engine

namespace desktop {

class FontSet;

// Draws the world's canvases into an ImGui draw list whose units are framebuffer pixels, at their
// rect transforms: world-space canvases first, farthest first, projected by the main camera; then
// screen-space canvases by sorting order. Inside a canvas, parents before children and siblings
// in order, as the pointer sees them; a canvas nested in another is drawn in its own turn.
//
// Images are shapes in their colour, picked by the sprite's name: a name with "circle" or "knob"
// in it is a disc, an empty name a plain rectangle, any other (a "RoundedRect", an icon we have no
// picture for) a rounded tile; a name with "arrow" in it is a disc with a tip, turned by the
// image's rotation about the screen's normal. Filled images show their horizontal, vertical or radial part.
// Texts wrap at their rect's width. A selectable darkens the graphics on its own object while
// pressed and fades them while not interactable. Sliders, toggles and input fields are drawn in
// the front end's own look over their graphics: track, fill and knob; box and check mark; the
// field's text with a blinking caret while focused.
class UiPainter {
 public:
  // `screenHeight` is the framebuffer's height (ImGui's y runs down, the engine's up);
  // `timeSeconds` drives the caret's blinking.
  void Draw(engine::World& world, ImDrawList& drawList, const FontSet& fonts, int screenHeight, float timeSeconds);

 private:
  enum class Shape { Rectangle, RoundedRectangle, Disc };

  // Where an element lies in ImGui coordinates: its four corners (bottom-left, bottom-right,
  // top-right, top-left), its size in canvas units and how many pixels a canvas unit spans.
  struct Frame {
    ImVec2 corners[4];
    float width = 0.0f;
    float height = 0.0f;
    float unitScale = 1.0f;
    // The point at fractions (u, v) of the rect, v up.
    ImVec2 At(float u, float v) const;
    ImVec2 Min() const;
    ImVec2 Max() const;
  };

  bool FrameOf(const engine::RectTransform& rect, Frame& frame) const;
  void DrawCanvas(const engine::Canvas& canvas);
  void DrawObject(const engine::Transform& transform, bool isCanvasRoot);
  void DrawImage(const engine::Image& image, const Frame& frame, const engine::Color& tint);
  void DrawArrow(const Frame& frame, float degrees, ImU32 color);
  void DrawText(const engine::Text& text, const Frame& frame, const engine::Color& tint);
  void DrawSlider(const engine::Slider& slider, const Frame& frame, const engine::Color& tint);
  void DrawToggle(const engine::Toggle& toggle, const Frame& frame, const engine::Color& tint);
  void DrawInputField(const engine::InputField& field, const Frame& frame, const engine::Color& tint);

  // A shape over the part [u0, u1] x [v0, v1] of the frame; `radius` in canvas units.
  void FillShape(const Frame& frame, Shape shape, float u0, float v0, float u1, float v1, float radius, ImU32 color);
  void StrokeShape(const Frame& frame, Shape shape, float u0, float v0, float u1, float v1, float radius, ImU32 color,
                   float thickness);
  void PathShape(const Frame& frame, Shape shape, float u0, float v0, float u1, float v1, float radius);
  // The part of the shape swept from `startDegrees` over `sweepDegrees` (anticlockwise with v up).
  void FillWedge(const Frame& frame, Shape shape, float startDegrees, float sweepDegrees, ImU32 color);
  // Text in pixels of `pixels` height, wrapped at the frame's width and placed by `alignment`.
  void DrawTextBlock(std::string_view text, const Frame& frame, float pixels, engine::TextAnchor alignment,
                     ImU32 color, float padding);

  ImDrawList* _drawList = nullptr;
  const FontSet* _fonts = nullptr;
  const engine::Camera* _camera = nullptr;
  float _screenHeight = 0.0f;
  float _time = 0.0f;
  // Reused every frame.
  std::vector<const engine::Canvas*> _order;
  std::vector<engine::Graphic*> _graphics;
  std::vector<std::pair<const char*, const char*>> _lines;
};

}  // namespace desktop
