/*
 * Scales a UI tree to the screen and gives the rect its elements are laid out in. Content fills
 * the fields, Awake passes them through the setters' checks, and RootRect then divides the screen
 * size by ScaleFactor. While live, the canvas is registered with its world's event system.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::Describe(TypeBuilder<Canvas>& type) {
  type.Enum<CanvasRenderMode>(
          {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay}, {"WorldSpace", CanvasRenderMode::WorldSpace}})
      .Field("_renderMode", &Canvas::_renderMode)
      .Field("_sortingOrder", &Canvas::_sortingOrder)
      .Field("_referenceResolution", &Canvas::_referenceResolution)
      .Field("_matchWidthOrHeight", &Canvas::_matchWidthOrHeight)
      .Operation("SetSortingOrder", &Canvas::SetSortingOrder);
}

void Canvas::Awake() {
  // Content sets the fields directly: the setters' checks apply here, falling back to the default.
  const Vector2 authored = _referenceResolution;
  // The setter leaves the field alone when it refuses a value, so the default must be in place
  // first; otherwise a bad authored size would stay.
  _referenceResolution = DefaultReferenceResolution;
  SetReferenceResolution(authored);
  SetMatchWidthOrHeight(_matchWidthOrHeight);
}

void Canvas::SetReferenceResolution(const Vector2& pixels) {
  // Written as a negated test so that NaN is refused as well.
  if (!(pixels.x > 0.0f && pixels.y > 0.0f)) {
    Log::Error("Canvas on '", gameObject().Name(), "': a reference resolution needs a positive width and height");
    return;
  }
  _referenceResolution = pixels;
}

void Canvas::SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = Mathf::Clamp01(match); }

float Canvas::ScaleFactor() const {
  if (!IsScreenSpace()) return 1.0f;
  const Screen& screen = Screen::Of(world());
  const float widthLog = std::log2(static_cast<float>(screen.Width()) / _referenceResolution.x);
  const float heightLog = std::log2(static_cast<float>(screen.Height()) / _referenceResolution.y);
  // Blending the logarithms and raising 2 to the result multiplies the ratios. A 2160 by 1920
  // screen against 1080 by 1920 gives logs 1 and 0, so a match of 0.5 scales by about 1.41.
  return std::exp2(Mathf::Lerp(widthLog, heightLog, _matchWidthOrHeight));
}

Rect Canvas::RootRect() const {
  if (IsScreenSpace()) {
    const Screen& screen = Screen::Of(world());
    const float scale = ScaleFactor();
    // A 2160 by 3840 screen at scale 2 is 1080 by 1920 canvas units.
    return Rect{0.0f, 0.0f, static_cast<float>(screen.Width()) / scale, static_cast<float>(screen.Height()) / scale};
  }
  const RectTransform* rect = GetComponent<RectTransform>();
  const Vector2 size = rect ? rect->SizeDelta() : Vector2{100.0f, 100.0f};
  const Vector2 pivot = rect ? rect->Pivot() : Vector2{0.5f, 0.5f};
  // The rect is placed so that the pivot falls on the local origin: size 100 by 100 with pivot 0.5
  // starts at -50, -50.
  return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void Canvas::OnLiveChanged(bool live) {
  EventSystem& system = EventSystem::Of(world());
  if (live) {
    system.Add(*this);
  } else {
    system.Remove(*this);
  }
}

}  // namespace engine
