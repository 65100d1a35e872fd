#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
template <class T>
class TypeBuilder;

// The place of a UI element inside its parent's rect, in canvas units. The anchors are fractions
// of the parent's rect (min and max equal: a fixed size; apart: stretching with the parent); the
// pivot is a fraction of the element's own rect; the anchored position is the pivot's offset
// from the anchor point; the size delta is the size beyond the anchors' span.
//
// The parent is the nearest ancestor with a RectTransform or a Canvas; an element on the canvas's
// own object takes the canvas's rect. Rects are worked out when asked, so they always follow the
// current screen size and values. The transform's own position, rotation and scale are not used.
class RectTransform final : public Component {
 public:
  static void Describe(TypeBuilder<RectTransform>& type);

  const Vector2& AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(const Vector2& anchor) { _anchorMin = anchor; }
  const Vector2& AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(const Vector2& anchor) { _anchorMax = anchor; }
  const Vector2& Pivot() const { return _pivot; }
  void SetPivot(const Vector2& pivot) { _pivot = pivot; }
  const Vector2& AnchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(const Vector2& position) { _anchoredPosition = position; }
  const Vector2& SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(const Vector2& size) { _sizeDelta = size; }

  // The canvas above (or on) this element's object, or null.
  Canvas* OwningCanvas() const;
  // The element's rect in its canvas's units, from the canvas's bottom-left corner.
  Rect CanvasRect() const;
  // The rect on the screen in pixels: for world-space canvases, the box around the projected
  // corners (empty when the main camera is missing or a corner is behind it).
  Rect ScreenRect() const;
  // The corners in world space, counter-clockwise from the bottom-left (world-space canvases; for
  // screen-space ones, screen pixels with z = 0).
  std::array<Vector3, 4> WorldCorners() const;

 private:
  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition{0.0f, 0.0f};
  Vector2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace engine
