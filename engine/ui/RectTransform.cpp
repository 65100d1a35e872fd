/*
 * Turns anchors, pivot, offset and size into rects. CanvasRect resolves the parent chain
 * recursively in canvas units; WorldCorners and ScreenRect build on it, scaling by the canvas
 * factor in screen space or going through the canvas transform and main camera in world space.
 * Nothing is cached, so each call walks the hierarchy again.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
  type.Field("_anchorMin", &RectTransform::_anchorMin)
      .Field("_anchorMax", &RectTransform::_anchorMax)
      .Field("_pivot", &RectTransform::_pivot)
      .Field("_anchoredPosition", &RectTransform::_anchoredPosition)
      .Field("_sizeDelta", &RectTransform::_sizeDelta);
}

Canvas* RectTransform::OwningCanvas() const { return GetComponentInParent<Canvas>(); }

Rect RectTransform::CanvasRect() const {
  if (const Canvas* canvas = GetComponent<Canvas>()) return canvas->RootRect();
  // Stays a zero rect when no ancestor has a rect or canvas; the anchors then have no effect.
  Rect parent{};
  for (const Transform* t = transform().Parent(); t; t = t->Parent()) {
    const GameObject& object = t->gameObject();
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
      parent = rect->CanvasRect();
      break;
    }
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
      parent = canvas->RootRect();
      break;
    }
  }
  // In an 800 by 600 parent at the origin, the default values give an anchor point of (400, 300),
  // a size of 100 by 100 and a low corner of (350, 250). With x anchors 0 and 1 and a size delta
  // of -20, the width is 780 and x is 10.
  const Vector2 anchorLow = parent.Min() + parent.Size() * _anchorMin;
  const Vector2 anchorHigh = parent.Min() + parent.Size() * _anchorMax;
  const Vector2 size = anchorHigh - anchorLow + _sizeDelta;
  const Vector2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * _pivot + _anchoredPosition;
  const Vector2 min = pivotPoint - size * _pivot;
  return Rect{min.x, min.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
  const Rect rect = CanvasRect();
  const Canvas* canvas = OwningCanvas();
  std::array<Vector3, 4> corners{Vector3{rect.x, rect.y, 0.0f}, Vector3{rect.x + rect.width, rect.y, 0.0f},
                                 Vector3{rect.x + rect.width, rect.y + rect.height, 0.0f},
                                 Vector3{rect.x, rect.y + rect.height, 0.0f}};
  // Without a canvas there is no scale or transform to apply, so the corners stay as CanvasRect
  // gave them.
  if (!canvas) return corners;
  if (canvas->IsScreenSpace()) {
    for (Vector3& corner : corners) corner *= canvas->ScaleFactor();
    return corners;
  }
  const Transform& canvasTransform = canvas->transform();
  for (Vector3& corner : corners) corner = canvasTransform.TransformPoint(corner);
  return corners;
}

Rect RectTransform::ScreenRect() const {
  const Canvas* canvas = OwningCanvas();
  if (!canvas || canvas->IsScreenSpace()) {
    const Rect rect = CanvasRect();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    return Rect{rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
  }
  const Camera* camera = Camera::Main(world());
  if (!camera) return Rect{};
  // Starts inverted, so the first projected corner replaces both bounds.
  Vector2 low{1e30f};
  Vector2 high{-1e30f};
  for (const Vector3& corner : WorldCorners()) {
    const Vector3 screen = camera->WorldToScreenPoint(corner);
    // One corner at or behind the camera empties the whole rect, since its projection would not
    // bound what is seen.
    if (screen.z <= 0.0f) return Rect{};
    low = glm::min(low, Vector2{screen.x, screen.y});
    high = glm::max(high, Vector2{screen.x, screen.y});
  }
  return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace engine
