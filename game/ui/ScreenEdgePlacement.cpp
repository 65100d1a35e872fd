#include "game/ui/ScreenEdgePlacement.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

bool ScreenEdgePlacement::IsOffScreen(const Vector3& screen, float border, float width, float height) {
  return screen.x - border <= 0.0f || screen.x + border >= width || screen.y - border <= 0.0f ||
         screen.y + border >= height;
}

Vector3 ScreenEdgePlacement::EdgeViewportPoint(const Camera& camera, const Vector3& screen, float border) {
  const Vector3 clamped{Mathf::Clamp(screen.x, border, camera.PixelWidth() - border),
                        Mathf::Clamp(screen.y, border, camera.PixelHeight() - border), screen.z};
  Vector3 viewport = camera.ScreenToViewportPoint(clamped);
  if (viewport.z < 0.0f) viewport = Vector3(1.0f) - viewport;
  return viewport;
}

float ScreenEdgePlacement::ArrowAngle(const Vector3& from, const Vector3& to) {
  const Vector3 d = Normalize(to - from);
  return std::atan2(d.z, d.x) * Mathf::Rad2Deg;
}

void ScreenEdgePlacement::Place(RectTransform& arrow, const Vector3& viewport, float angle) {
  const Vector2 at{viewport.x, viewport.y};
  arrow.SetAnchorMin(at);
  arrow.SetAnchorMax(at);
  arrow.SetAnchoredPosition(Vector2(0.0f));
  arrow.transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
}
