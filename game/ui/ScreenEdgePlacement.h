#pragma once

#include "engine/math/Vector.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

// Where an arrow at the screen's edge goes for a target the main camera does not show, shared by
// the enemy trackers and the goal pointer. Screen points are the camera's pixels; arrows live on
// screen-space canvases and are placed by viewport fractions, so they follow any screen size.
class ScreenEdgePlacement {
 public:
  // How far inside the screen an arrow stays: `border` pixels from every edge, and below the top
  // `topClearance` of the screen's height as well, where the level HUD's bars are.
  struct Margins {
    float border = 0.0f;
    float topClearance = 0.0f;
  };

  // Within the margins of an edge, or beyond it.
  static bool IsOffScreen(const engine::Vector3& screen, Margins margins, float width, float height);
  // The screen point clamped inside the margins, as a viewport point; a target behind the camera
  // projects mirrored, so its point is mirrored back and the arrow shows on its side.
  static engine::Vector3 EdgeViewportPoint(const engine::Camera& camera, const engine::Vector3& screen, Margins margins);
  // Degrees about the screen's normal, 0 pointing right, from the way from `from` to `to` on the
  // ground (world x is the screen's right and z its up under the level camera).
  static float ArrowAngle(const engine::Vector3& from, const engine::Vector3& to);
  // Anchors the arrow at the viewport point of its canvas, turned by `angle`.
  static void Place(engine::RectTransform& arrow, const engine::Vector3& viewport, float angle);
};
