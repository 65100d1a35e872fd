#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/Rect.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class CanvasRenderMode : std::uint8_t {
  ScreenSpaceOverlay,  // over the whole screen, above the 3D view
  WorldSpace,          // a flat panel in the scene (health bars), seen through the main camera
};

// The root of a UI tree. Its elements are laid out by their RectTransforms inside the canvas's
// rect, in canvas units.
//
// A screen-space canvas covers the screen; its units are reference pixels, scaled to the real
// screen by ScaleFactor (matching the reference width, the height, or in between, as the
// width-or-height match says). A world-space canvas's rect is its own RectTransform's size around
// its pivot, in its transform's local units (a canvas scaled by 0.01 makes 100 units a metre).
//
// Pointer events go to the topmost element: screen-space canvases above world-space ones, then
// higher sorting orders, then (world space) the canvas nearer the camera, then later in the
// hierarchy.
class Canvas final : public Component {
 public:
  static constexpr Vector2 DefaultReferenceResolution{1080.0f, 1920.0f};

  static void Describe(TypeBuilder<Canvas>& type);

  CanvasRenderMode RenderMode() const { return _renderMode; }
  void SetRenderMode(CanvasRenderMode mode) { _renderMode = mode; }
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  const Vector2& ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(const Vector2& pixels);
  // 0 matches the reference width, 1 the height; between them the scale is interpolated
  // logarithmically, so halving one and doubling the other cancels out at 0.5.
  float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float match);

  // Screen pixels per canvas unit (1 for world-space canvases).
  float ScaleFactor() const;
  // The canvas's own rect in canvas units.
  Rect RootRect() const;
  bool IsScreenSpace() const { return _renderMode == CanvasRenderMode::ScreenSpaceOverlay; }

 protected:
  void Awake() override;
  void OnLiveChanged(bool live) override;

 private:
  CanvasRenderMode _renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  int _sortingOrder = 0;
  Vector2 _referenceResolution = DefaultReferenceResolution;
  float _matchWidthOrHeight = 0.5f;
};

}  // namespace engine
