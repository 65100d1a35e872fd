/*
 * Paints the UI tree into an ImGui draw list once per frame. Draw stores the frame's inputs in
 * members and sorts the canvases. It then walks each canvas's transforms, and FrameOf turns an
 * element's rect into four screen corners plus a scale. The element painters work in fractions (u,
 * v) of that frame, with v up, and Frame::At maps them to pixels, so the same code serves flat and
 * perspective-projected rects. Shapes go through PathShape and text through DrawTextBlock. The
 * stored pointers are the caller's, so the painters may run only inside Draw.
 */
#include "app/desktop/UiPainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "app/desktop/FontSet.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace desktop {
namespace {

using namespace engine;

constexpr Color Accent{0.31f, 0.76f, 0.97f, 1.0f};
constexpr Color Track{1.0f, 1.0f, 1.0f, 0.22f};
constexpr Color Knob{0.96f, 0.97f, 0.98f, 1.0f};
constexpr Color BoxFill{0.06f, 0.08f, 0.1f, 0.55f};
constexpr Color Outline{1.0f, 1.0f, 1.0f, 0.75f};
constexpr Color FieldText{1.0f, 1.0f, 1.0f, 1.0f};
// Scales red, green and blue of a pressed selectable's graphics; alpha stays at 1, so the element
// darkens without turning see-through.
constexpr float PressedShade = 0.75f;
constexpr float DisabledAlpha = 0.45f;
constexpr float CornerRadius = 14.0f;  // canvas units, for rounded tiles
constexpr int ArcSegments = 8;         // per rounded corner
constexpr int CircleSegments = 64;     // per full turn

// Alpha is multiplied along with the colour, so fades combine: an image at alpha 0.8 under the
// disabled tint of 0.45 ends at 0.36.
Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

ImU32 ToImGui(const Color& color) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(Mathf::Clamp01(color.r), Mathf::Clamp01(color.g),
                                               Mathf::Clamp01(color.b), Mathf::Clamp01(color.a)));
}

// Finds `part` in `text` whatever the case of `text`. Only the characters of `text` are lowered,
// so `part` must be given in lower case or it cannot match. The cast to unsigned char is needed
// because std::tolower is undefined for negative values, which a plain char can hold.
bool Contains(std::string_view text, std::string_view part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         }) != text.end();
}

// The colour a selectable lends the graphics on its object.
Color TintOf(const GameObject& object) {
  const Selectable* selectable = object.GetComponent<Selectable>();
  if (!selectable) return Colors::White;
  // Tested before the pressed state, so an element that is both pressed and not interactable looks
  // faded, not darkened.
  if (!selectable->IsInteractable()) return {1.0f, 1.0f, 1.0f, DisabledAlpha};
  if (selectable->IsPressed()) return {PressedShade, PressedShade, PressedShade, 1.0f};
  return Colors::White;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// Blends along the bottom edge and the top edge by u, then between those two points by v. Using
// all four corners lets a tilted world-space rect keep its slanted outline. Fractions outside 0 to
// 1 extrapolate past the edges, which the slider's enlarged knob relies on at the ends of its
// track.
ImVec2 UiPainter::Frame::At(float u, float v) const {
  const ImVec2 bottom(Lerp(corners[0].x, corners[1].x, u), Lerp(corners[0].y, corners[1].y, u));
  const ImVec2 top(Lerp(corners[3].x, corners[2].x, u), Lerp(corners[3].y, corners[2].y, u));
  return ImVec2(Lerp(bottom.x, top.x, v), Lerp(bottom.y, top.y, v));
}

// Min and Max give the upright pixel box around the corners. For a tilted frame that box is larger
// than the element itself; text placement, clipping and the arrow work from it.
ImVec2 UiPainter::Frame::Min() const {
  ImVec2 low = corners[0];
  for (const ImVec2& corner : corners) low = ImVec2(std::min(low.x, corner.x), std::min(low.y, corner.y));
  return low;
}

ImVec2 UiPainter::Frame::Max() const {
  ImVec2 high = corners[0];
  for (const ImVec2& corner : corners) high = ImVec2(std::max(high.x, corner.x), std::max(high.y, corner.y));
  return high;
}

void UiPainter::Draw(World& world, ImDrawList& drawList, const FontSet& fonts, int screenHeight, float timeSeconds) {
  const EventSystem* events = world.GetSystem<EventSystem>();
  // Without an event system there is no list of canvases to draw from, so nothing is painted.
  if (!events) return;
  _drawList = &drawList;
  _fonts = &fonts;
  _camera = Camera::Main(world);
  _screenHeight = static_cast<float>(screenHeight);
  _time = timeSeconds;

  // Copied because the sort below reorders it; assign keeps the vector's capacity from one frame
  // to the next.
  _order.assign(events->Canvases().Items().begin(), events->Canvases().Items().end());
  // With no main camera the eye falls back to the origin so that the sort still works; FrameOf
  // then rejects world-space elements anyway.
  const Vector3 eye = _camera ? _camera->transform().Position() : Vector3{0.0f};
  // The same precedence as the pointer's, lowest first: world space below screen space, then by
  // sorting order, then (world space) farthest first. An insertion sort: stable, few canvases, and
  // no buffer to allocate every frame as std::stable_sort would.
  const auto below = [&](const Canvas* a, const Canvas* b) {
    if (a->IsScreenSpace() != b->IsScreenSpace()) return !a->IsScreenSpace();
    if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
    // Two screen-space canvases with equal sorting order are neither below the other, so they keep
    // the order in which the event system lists them.
    if (a->IsScreenSpace()) return false;
    return Distance(eye, a->transform().Position()) > Distance(eye, b->transform().Position());
  };
  for (std::size_t i = 1; i < _order.size(); ++i) {
    for (std::size_t j = i; j > 0 && below(_order[j], _order[j - 1]); --j) std::swap(_order[j], _order[j - 1]);
  }
  for (const Canvas* canvas : _order) DrawCanvas(*canvas);
}

// Fills `frame` with pixel corners, size and scale, and returns false when the element cannot be
// shown. The frame may be partly written by then, so callers must not use it after false.
bool UiPainter::FrameOf(const RectTransform& rect, Frame& frame) const {
  const Canvas* canvas = rect.OwningCanvas();
  if (!canvas) return false;
  const Rect local = rect.CanvasRect();
  frame.width = local.width;
  frame.height = local.height;
  if (canvas->IsScreenSpace()) {
    const Rect screen = rect.ScreenRect();
    // Flips y from the engine's upward axis to ImGui's downward one. On a screen 1920 high, a rect
    // at y 100 with height 50 gets its bottom at 1820 and its top at 1770.
    const float bottom = _screenHeight - screen.y;
    const float top = _screenHeight - (screen.y + screen.height);
    frame.corners[0] = ImVec2(screen.x, bottom);
    frame.corners[1] = ImVec2(screen.x + screen.width, bottom);
    frame.corners[2] = ImVec2(screen.x + screen.width, top);
    frame.corners[3] = ImVec2(screen.x, top);
    frame.unitScale = canvas->ScaleFactor();
    return screen.width > 0.0f && screen.height > 0.0f;
  }
  if (!_camera) return false;
  const std::array<Vector3, 4> corners = rect.WorldCorners();
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vector3 screen = _camera->WorldToScreenPoint(corners[i]);
    // A corner at or behind the camera plane has no usable projection, so the whole element is
    // dropped rather than clipped.
    if (screen.z <= 0.0f) return false;
    frame.corners[i] = ImVec2(screen.x, _screenHeight - screen.y);
  }
  // The projected length of the bottom edge sets the scale for text and line widths: 200 canvas
  // units that span 300 pixels give 1.5. In perspective this is one value for the whole element,
  // though its far side is smaller.
  const float across = std::hypot(frame.corners[1].x - frame.corners[0].x, frame.corners[1].y - frame.corners[0].y);
  frame.unitScale = local.width > 0.0f ? across / local.width : 1.0f;
  return local.width > 0.0f && local.height > 0.0f;
}

void UiPainter::DrawCanvas(const Canvas& canvas) {
  if (!canvas.IsLive()) return;
  DrawObject(canvas.transform(), true);
}

// Draws one object, then its children over it. An inactive object ends the walk for its whole
// subtree, while an object with no rect, or one that FrameOf rejects, is merely skipped and its
// children are still visited.
void UiPainter::DrawObject(const Transform& transform, bool isCanvasRoot) {
  const GameObject& object = transform.gameObject();
  if (!object.ActiveInHierarchy()) return;
  // The root flag exempts the canvas being drawn; without it DrawObject would stop at once on
  // every canvas from DrawCanvas.
  if (!isCanvasRoot && object.GetComponent<Canvas>()) return;  // a nested canvas, drawn in its own turn

  Frame frame;
  const RectTransform* rect = object.GetComponent<RectTransform>();
  if (rect && FrameOf(*rect, frame)) {
    const Color tint = TintOf(object);
    // One buffer serves the whole recursion. That works because the loop over it is finished
    // before the children are visited; recursing inside the loop would overwrite the list being
    // read.
    _graphics.clear();
    object.GetComponents<Graphic>(_graphics);
    for (const Graphic* graphic : _graphics) {
      if (!graphic->IsLive()) continue;
      if (const auto* image = dynamic_cast<const Image*>(graphic)) DrawImage(*image, frame, tint);
      if (const auto* text = dynamic_cast<const Text*>(graphic)) DrawText(*text, frame, tint);
    }
    // Widgets come after the object's own graphics, so the track, box or field text lies on top of
    // any background image.
    if (const Slider* slider = object.GetComponent<Slider>(); slider && slider->IsLive()) DrawSlider(*slider, frame, tint);
    if (const Toggle* toggle = object.GetComponent<Toggle>(); toggle && toggle->IsLive()) DrawToggle(*toggle, frame, tint);
    if (const InputField* field = object.GetComponent<InputField>(); field && field->IsLive()) {
      DrawInputField(*field, frame, tint);
    }
  }
  for (const Transform* child : transform.Children()) DrawObject(*child, false);
}

void UiPainter::DrawImage(const Image& image, const Frame& frame, const Color& tint) {
  const Color color = Multiply(image.GetColor(), tint);
  if (color.a <= 0.0f) return;
  const std::string& sprite = image.Sprite();
  // Tested before the other names, so a sprite whose name holds both "arrow" and "circle" becomes
  // an arrow.
  if (Contains(sprite, "arrow")) {
    DrawArrow(frame, image.transform().EulerAngles().z, ToImGui(color));
    return;
  }
  const Shape shape = sprite.empty()                                          ? Shape::Rectangle
                      : Contains(sprite, "circle") || Contains(sprite, "knob") ? Shape::Disc
                                                                               : Shape::RoundedRectangle;
  // Only a partly filled radial image needs a wedge. At zero or less nothing is drawn, and at one
  // or more control falls through to the ordinary shape below, which has smooth edges and rounded
  // corners.
  if (image.Type() == ImageType::Filled && image.Method() == FillMethod::Radial360) {
    if (image.FillAmount() <= 0.0f) return;
    if (image.FillAmount() < 1.0f) {
      // Origins 0 to 3 are the bottom, right, top and left; a clockwise fill runs against the
      // angle, which grows anticlockwise with v up.
      const float start = -90.0f + 90.0f * static_cast<float>(((image.FillOrigin() % 4) + 4) % 4);
      const float sweep = 360.0f * image.FillAmount() * (image.FillClockwise() ? -1.0f : 1.0f);
      FillWedge(frame, shape, start, sweep, ToImGui(color));
      return;
    }
  }
  // Passing the unit rect makes the result come back as fractions of the frame, ready for
  // FillShape.
  const Rect part = image.FilledPart(Rect{0.0f, 0.0f, 1.0f, 1.0f});
  if (part.width <= 0.0f || part.height <= 0.0f) return;
  FillShape(frame, shape, part.x, part.y, part.x + part.width, part.y + part.height, CornerRadius, ToImGui(color));
}

void UiPainter::DrawArrow(const Frame& frame, float degrees, ImU32 color) {
  // A disc with a tip toward the angle (0 right, anticlockwise), for the edge trackers: the image
  // turns while the icon inside it stays upright.
  const ImVec2 centre = frame.At(0.5f, 0.5f);
  const ImVec2 low = frame.Min();
  const ImVec2 high = frame.Max();
  // Half the shorter side of the box, so the tip stays inside at any angle. In a box of 100 by 80
  // pixels the reach is 40, the disc's radius 24.8, and the tip lies 40 from the centre.
  const float reach = 0.5f * std::min(high.x - low.x, high.y - low.y);
  const float radians = degrees * Mathf::Deg2Rad;
  const ImVec2 along(std::cos(radians), -std::sin(radians));  // ImGui's y runs down
  const ImVec2 across(-along.y, along.x);
  const auto at = [&](float forward, float side) {
    return ImVec2(centre.x + reach * (along.x * forward + across.x * side),
                  centre.y + reach * (along.y * forward + across.y * side));
  };
  _drawList->AddCircleFilled(centre, reach * 0.62f, color, CircleSegments);
  // The two base corners lie about 0.61 of the reach from the centre, just inside the disc's 0.62,
  // so the tip joins the disc without a gap.
  _drawList->AddTriangleFilled(at(1.0f, 0.0f), at(0.1f, 0.6f), at(0.1f, -0.6f), color);
}

void UiPainter::DrawText(const Text& text, const Frame& frame, const Color& tint) {
  const Color color = Multiply(text.GetColor(), tint);
  if (color.a <= 0.0f || text.Value().empty()) return;
  // Font sizes are in canvas units, so the frame's scale turns them into pixels; text that would
  // be under one pixel high is skipped.
  const float pixels = static_cast<float>(text.FontSize()) * frame.unitScale;
  if (pixels < 1.0f) return;
  // A soft drop shadow keeps light text readable over the bright 3D view.
  const float offset = std::max(1.0f, pixels * 0.06f);
  // The whole frame is shifted, not resized, so the shadow wraps at the same places as the text.
  // It is drawn first to lie underneath, and its alpha follows the text's so both fade together.
  Frame shadow = frame;
  for (ImVec2& corner : shadow.corners) corner = ImVec2(corner.x + offset, corner.y + offset);
  DrawTextBlock(text.Value(), shadow, pixels, text.Alignment(), ToImGui({0.0f, 0.0f, 0.0f, color.a * 0.55f}), 0.0f);
  DrawTextBlock(text.Value(), frame, pixels, text.Alignment(), ToImGui(color), 0.0f);
}

// Works along and across the track instead of in x and y, so one calculation covers all four
// directions. Because v runs up, bottom-to-top counts as forward and top-to-bottom as reversed.
void UiPainter::DrawSlider(const Slider& slider, const Frame& frame, const Color& tint) {
  const SliderDirection direction = slider.Direction();
  const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const float value = slider.NormalizedValue();
  const float along = horizontal ? frame.width : frame.height;
  const float across = horizontal ? frame.height : frame.width;
  if (along <= 0.0f || across <= 0.0f) return;

  // In fractions of the rect: the knob's radius along the track, the track's half thickness across.
  const float knob = 0.45f * across;
  // Keeps the knob's centre one radius away from each end. A rect of 200 by 40 gives a knob radius
  // of 18 and a margin of 0.09; at value 0.25 the knob sits at 0.09 + 0.82 * 0.25 = 0.295. The cap
  // of 0.5 stops the two ends from crossing when the rect is shorter than the knob.
  const float margin = std::min(knob / along, 0.5f);
  const float halfTrack = 0.14f;
  const float at = reversed ? 1.0f - value : value;
  const float knobAt = Lerp(margin, 1.0f - margin, at);
  // The fill runs from the end where the value is zero to the knob. Reversed, with the numbers
  // above, the knob is at 0.705 and the fill covers 0.705 to 0.91.
  const float fillFrom = reversed ? knobAt : margin;
  const float fillTo = reversed ? 1.0f - margin : knobAt;
  const auto part = [&](float a0, float a1, float c0, float c1, Color color) {
    // The radius equals the track's half thickness, which rounds its ends into half circles.
    const float radius = across * halfTrack;
    if (horizontal) {
      FillShape(frame, Shape::RoundedRectangle, a0, c0, a1, c1, radius, ToImGui(Multiply(color, tint)));
    } else {
      FillShape(frame, Shape::RoundedRectangle, c0, a0, c1, a1, radius, ToImGui(Multiply(color, tint)));
    }
  };
  part(margin, 1.0f - margin, 0.5f - halfTrack, 0.5f + halfTrack, Track);
  if (fillTo > fillFrom) part(fillFrom, fillTo, 0.5f - halfTrack, 0.5f + halfTrack, Accent);

  const float grow = slider.IsPressed() ? 1.15f : 1.0f;
  // The two extents are fractions of different sides: one is divided by the length, the other is
  // already relative to the thickness. Both come to the same number of canvas units, so the knob
  // is round whatever the rect's proportions.
  const float knobAlong = knob * grow / along;
  const float knobAcross = 0.45f * grow;
  const float u = horizontal ? knobAt : 0.5f;
  const float v = horizontal ? 0.5f : knobAt;
  const float du = horizontal ? knobAlong : knobAcross;
  const float dv = horizontal ? knobAcross : knobAlong;
  FillShape(frame, Shape::Disc, u - du, v - dv, u + du, v + dv, 0.0f, ToImGui(Multiply(Knob, tint)));
  StrokeShape(frame, Shape::Disc, u - du, v - dv, u + du, v + dv, 0.0f, ToImGui(Multiply(Accent, tint)),
              std::max(1.0f, 3.0f * frame.unitScale));
}

void UiPainter::DrawToggle(const Toggle& toggle, const Frame& frame, const Color& tint) {
  if (frame.width <= 0.0f || frame.height <= 0.0f) return;
  // A square box at the left of the rect, as tall as the rect (or as wide, if it is narrower).
  const float side = std::min(frame.width, frame.height);
  // The square in fractions of the rect: 200 by 40 gives u1 = 0.2 and the full height, while 30 by
  // 40 gives the full width and v from 0.125 to 0.875.
  const float u1 = side / frame.width;
  const float v0 = 0.5f - 0.5f * side / frame.height;
  const float v1 = 0.5f + 0.5f * side / frame.height;
  const float radius = side * 0.18f;
  // Stroke widths go to ImGui in pixels and need the scale here; `radius` stays in canvas units
  // because PathShape converts it.
  const float line = std::max(1.5f, side * 0.07f * frame.unitScale);
  if (toggle.IsOn()) {
    FillShape(frame, Shape::RoundedRectangle, 0.0f, v0, u1, v1, radius, ToImGui(Multiply(Accent, tint)));
    // Places the check mark in fractions of the box, not of the rect, with y up, so the middle
    // point at 0.32 is the lowest of the three.
    const auto point = [&](float x, float y) { return frame.At(x * u1, Lerp(v0, v1, y)); };
    const ImVec2 check[] = {point(0.24f, 0.52f), point(0.42f, 0.32f), point(0.76f, 0.70f)};
    _drawList->AddPolyline(check, 3, ToImGui(Multiply(Colors::White, tint)), ImDrawFlags_None, line * 1.4f);
  } else {
    FillShape(frame, Shape::RoundedRectangle, 0.0f, v0, u1, v1, radius, ToImGui(Multiply(BoxFill, tint)));
    StrokeShape(frame, Shape::RoundedRectangle, 0.0f, v0, u1, v1, radius, ToImGui(Multiply(Outline, tint)), line);
  }
}

void UiPainter::DrawInputField(const InputField& field, const Frame& frame, const Color& tint) {
  if (frame.height <= 0.0f) return;
  // Text takes half the field's height and padding three tenths: a field 80 units high at scale 1
  // gets 40-pixel text set in by 24 pixels.
  const float pixels = frame.height * 0.5f * frame.unitScale;
  const float padding = frame.height * 0.3f * frame.unitScale;
  const ImVec2 low = frame.Min();
  const ImVec2 high = frame.Max();
  // Keeps long text and the caret inside the field, and intersects with any clip already in force.
  // It must be matched by the PopClipRect at the end, or later elements would be clipped too.
  _drawList->PushClipRect(low, high, true);
  DrawTextBlock(field.Value(), frame, pixels, TextAnchor::MiddleLeft, ToImGui(Multiply(FieldText, tint)), padding);
  if (field.IsFocused()) {
    StrokeShape(frame, Shape::RoundedRectangle, 0.0f, 0.0f, 1.0f, 1.0f, CornerRadius, ToImGui(Accent),
                std::max(1.5f, 3.0f * frame.unitScale));
    // The caret shows for the first 0.6 of each second and is hidden for the remaining 0.4.
    if (std::fmod(_time, 1.0f) < 0.6f) {
      // The same size lookup as in DrawTextBlock, so the measured width matches the drawn glyphs
      // and the caret lands just after the last one.
      const ImFont* font = _fonts->For(pixels);
      const float width = font->CalcTextSizeA(pixels, 1e9f, 0.0f, field.Value().c_str()).x;
      const float x = low.x + padding + width + pixels * 0.08f;
      const float middle = 0.5f * (low.y + high.y);
      _drawList->AddLine(ImVec2(x, middle - pixels * 0.55f), ImVec2(x, middle + pixels * 0.55f), ToImGui(FieldText),
                         std::max(1.5f, pixels * 0.08f));
    }
  }
  _drawList->PopClipRect();
}

// Leaves the outline in ImGui's shared path, anticlockwise with v up, for FillShape or StrokeShape
// to consume. Points go through At, so circles and corners follow the frame's perspective.
void UiPainter::PathShape(const Frame& frame, Shape shape, float u0, float v0, float u1, float v1, float radius) {
  const float pi = std::numbers::pi_v<float>;
  _drawList->PathClear();
  if (shape == Shape::Rectangle || (shape == Shape::RoundedRectangle && radius <= 0.0f)) {
    _drawList->PathLineTo(frame.At(u0, v0));
    _drawList->PathLineTo(frame.At(u1, v0));
    _drawList->PathLineTo(frame.At(u1, v1));
    _drawList->PathLineTo(frame.At(u0, v1));
    return;
  }
  if (shape == Shape::Disc) {
    const float cu = 0.5f * (u0 + u1);
    const float cv = 0.5f * (v0 + v1);
    for (int i = 0; i < CircleSegments; ++i) {
      const float angle = 2.0f * pi * static_cast<float>(i) / CircleSegments;
      _drawList->PathLineTo(frame.At(cu + 0.5f * (u1 - u0) * std::cos(angle), cv + 0.5f * (v1 - v0) * std::sin(angle)));
    }
    return;
  }
  // The corner radius, in fractions of the rect, no more than half of the part's sides.
  const float ru = std::min(radius / std::max(frame.width, 1e-3f), 0.5f * (u1 - u0));
  const float rv = std::min(radius / std::max(frame.height, 1e-3f), 0.5f * (v1 - v0));
  const float centres[4][2] = {{u1 - ru, v0 + rv}, {u1 - ru, v1 - rv}, {u0 + ru, v1 - rv}, {u0 + ru, v0 + rv}};
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= ArcSegments; ++i) {
      // Corners run bottom right, top right, top left, bottom left, each turning a quarter from
      // -90, 0, 90 and 180 degrees. Both ends of each arc are included, and the straight sides
      // appear as the lines joining one arc to the next.
      const float angle = pi * 0.5f * (static_cast<float>(corner) - 1.0f + static_cast<float>(i) / ArcSegments);
      _drawList->PathLineTo(
          frame.At(centres[corner][0] + ru * std::cos(angle), centres[corner][1] + rv * std::sin(angle)));
    }
  }
}

void UiPainter::FillShape(const Frame& frame, Shape shape, float u0, float v0, float u1, float v1, float radius,
                          ImU32 color) {
  PathShape(frame, shape, u0, v0, u1, v1, radius);
  // ImGui's anti-aliased fringe goes outward for paths that run clockwise on the screen.
  std::reverse(_drawList->_Path.begin(), _drawList->_Path.end());
  // Needs a convex outline, which all the shapes of PathShape are, and empties the path
  // afterwards.
  _drawList->PathFillConvex(color);
}

void UiPainter::StrokeShape(const Frame& frame, Shape shape, float u0, float v0, float u1, float v1, float radius,
                            ImU32 color, float thickness) {
  PathShape(frame, shape, u0, v0, u1, v1, radius);
  _drawList->PathStroke(color, ImDrawFlags_Closed, thickness);
}

void UiPainter::FillWedge(const Frame& frame, Shape shape, float startDegrees, float sweepDegrees, ImU32 color) {
  // A fan from the centre, written without anti-aliased fringes so its triangles meet seamlessly.
  const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweepDegrees) / 360.0f * CircleSegments)));
  // The reserved counts must equal what is written below: three indices per triangle, and one
  // centre plus steps + 1 rim vertices.
  _drawList->PrimReserve(steps * 3, steps + 2);
  const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
  // Read after PrimReserve, which may restart the vertex numbering, and before the first
  // PrimWriteVtx, which advances it.
  const auto base = static_cast<ImDrawIdx>(_drawList->_VtxCurrentIdx);
  _drawList->PrimWriteVtx(frame.At(0.5f, 0.5f), white, color);
  for (int i = 0; i <= steps; ++i) {
    const float angle = (startDegrees + sweepDegrees * static_cast<float>(i) / static_cast<float>(steps)) * Mathf::Deg2Rad;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // On the disc's edge, or where the ray from the centre leaves the rect.
    const float reach = shape == Shape::Disc ? 0.5f : 0.5f / std::max(std::abs(c), std::abs(s));
    _drawList->PrimWriteVtx(frame.At(0.5f + reach * c, 0.5f + reach * s), white, color);
  }
  for (int i = 0; i < steps; ++i) {
    _drawList->PrimWriteIdx(base);
    _drawList->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
    _drawList->PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
  }
}

// Breaks the text into lines first, since the block's height must be known before the first line
// can be placed, then draws them one by one. `_lines` holds pointers into `text`, not copies, so
// they are good only during this call.
void UiPainter::DrawTextBlock(std::string_view text, const Frame& frame, float pixels, TextAnchor alignment,
                              ImU32 color, float padding) {
  const ImFont* font = _fonts->For(pixels);
  const ImVec2 low = frame.Min();
  const ImVec2 high = frame.Max();
  const float left = low.x + padding;
  const float width = std::max(high.x - low.x - 2.0f * padding, 1.0f);
  const float scale = pixels / font->FontSize;

  _lines.clear();
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  while (at < end) {
    const char* lineEnd = std::find(at, end, '\n');
    const char* wrap = font->CalcWordWrapPositionA(scale, at, lineEnd, width);
    if (wrap == at) wrap = at + 1;  // a single glyph wider than the rect still shows
    // On a blank line `wrap` has been moved past `lineEnd`, so this test fails and an empty line
    // is stored; "a", a blank and "b" therefore take three rows.
    if (wrap < lineEnd) {
      _lines.emplace_back(at, wrap);
      // The break's spaces are skipped so that a continued line starts flush with the others.
      at = wrap;
      while (at < lineEnd && *at == ' ') ++at;
      continue;
    }
    _lines.emplace_back(at, lineEnd);
    at = lineEnd + 1;
  }
  // The loop ends before it sees the empty line after a final newline; adding it makes the block
  // one row taller, which moves middle and lower aligned text up.
  if (!text.empty() && text.back() == '\n') _lines.emplace_back(end, end);

  // Relies on the enum's values running row by row, three to a row: 5 gives column 2 and row 1,
  // right and middle.
  const int column = static_cast<int>(alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
  const float blockHeight = pixels * static_cast<float>(_lines.size());
  // Three lines of 20 pixels in a box 100 high start 20 below its top when centred. A block taller
  // than the box spills out equally above and below when centred, and only above when aligned low.
  float y = row == 0 ? low.y : row == 1 ? 0.5f * (low.y + high.y - blockHeight) : high.y - blockHeight;
  for (const auto& [begin, stop] : _lines) {
    const float lineWidth = font->CalcTextSizeA(pixels, 1e9f, 0.0f, begin, stop).x;
    const float x = column == 0 ? left : column == 1 ? left + 0.5f * (width - lineWidth) : left + width - lineWidth;
    // Whole-pixel positions keep glyphs sharp. Only the drawn position is rounded, not `y`, so
    // rounding errors do not add up over many lines.
    _drawList->AddText(font, pixels, ImVec2(std::round(x), std::round(y)), color, begin, stop);
    y += pixels;
  }
}

}  // namespace desktop
