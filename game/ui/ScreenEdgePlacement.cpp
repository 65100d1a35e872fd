/*
 * Turns a target's screen point into the position and turn of an edge arrow. The functions keep no
 * state; the off-screen test and the clamp share TopLimit, so both work with the same upper bound,
 * and the viewport point that comes out of the clamp is what Place takes.
 */
#include "game/ui/ScreenEdgePlacement.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// The highest screen y an arrow may take (screen y runs up from the bottom).
float TopLimit(ScreenEdgePlacement::Margins margins, float height) {
  // With a height of 1000, a clearance of 0.1 and a border of 20 this is 900 - 20 = 880.
  return height * (1.0f - margins.topClearance) - margins.border;
}

}  // namespace

bool ScreenEdgePlacement::IsOffScreen(const Vector3& screen, Margins margins, float width, float height) {
  // A point exactly on a limit counts as off the screen.
  return screen.x - margins.border <= 0.0f || screen.x + margins.border >= width ||
         screen.y - margins.border <= 0.0f || screen.y >= TopLimit(margins, height);
}

Vector3 ScreenEdgePlacement::EdgeViewportPoint(const Camera& camera, const Vector3& screen, Margins margins) {
  const float width = camera.PixelWidth();
  const float height = camera.PixelHeight();
  // Mirrored back before the clamp, so the margins hold on the side the arrow shows on.
  const Vector3 seen = screen.z < 0.0f ? Vector3(width - screen.x, height - screen.y, screen.z) : screen;
  const Vector3 clamped{Mathf::Clamp(seen.x, margins.border, width - margins.border),
                        Mathf::Clamp(seen.y, margins.border, TopLimit(margins, height)), seen.z};
  return camera.ScreenToViewportPoint(clamped);
}

float ScreenEdgePlacement::ArrowAngle(const Vector3& from, const Vector3& to) {
  const Vector3 d = Normalize(to - from);
  // Height has no effect, as only the ratio of z to x matters: straight along +z gives 90, along
  // -x 180.
  return std::atan2(d.z, d.x) * Mathf::Rad2Deg;
}

void ScreenEdgePlacement::Place(RectTransform& arrow, const Vector3& viewport, float angle) {
  const Vector2 at{viewport.x, viewport.y};
  // Equal anchors with no offset pin the arrow to the point without stretching it.
  arrow.SetAnchorMin(at);
  arrow.SetAnchorMax(at);
  arrow.SetAnchoredPosition(Vector2(0.0f));
  arrow.transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
}
