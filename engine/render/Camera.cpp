/*
 * Converts points between world, viewport and screen space, and builds rays and the view frustum
 * from the same pose and field of view. Conversions between world and screen pass through viewport
 * space, where the perspective maths sits; the screen step only scales x and y by the size read
 * from the world's Screen at that moment. Awake puts the loaded field of view through the setter's
 * check, and going live or not adds the camera to the RenderSystem, which Main asks, or removes
 * it.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Camera::Describe(TypeBuilder<Camera>& type) {
  type.Field("_fieldOfView", &Camera::_fieldOfView)
      .Field("_nearClipPlane", &Camera::_nearClipPlane)
      .Field("_farClipPlane", &Camera::_farClipPlane)
      .Operation("SetFieldOfView", &Camera::SetFieldOfView);
}

Camera* Camera::Main(World& world) {
  RenderSystem* system = world.GetSystem<RenderSystem>();
  return system ? system->MainCamera() : nullptr;
}

void Camera::SetFieldOfView(float degrees) {
  // The negated test also refuses NaN, which a plain `degrees <= 0` would let through.
  if (!(degrees > 0.0f)) {
    Log::Error("Camera on '", gameObject().Name(), "': field of view ", degrees, " must be above 0 degrees");
    return;
  }
  // At 180 degrees the half angle reaches 90, where the tangent used by the projections has no
  // finite value.
  _fieldOfView = std::min(degrees, 179.0f);
}

float Camera::PixelWidth() const { return static_cast<float>(Screen::Of(world()).Width()); }
float Camera::PixelHeight() const { return static_cast<float>(Screen::Of(world()).Height()); }
float Camera::Aspect() const { return PixelWidth() / PixelHeight(); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform& t = transform();
  const Vector3 local = glm::inverse(t.Rotation()) * (world - t.Position());
  const float tanVertical = std::tan(_fieldOfView * 0.5f * Mathf::Deg2Rad);
  // A point in the eye's own plane has no projection; a tiny depth keeps the result finite.
  const float depth = std::abs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
  // At 90 degrees the tangent is 1, so a point 5 m up and 10 m ahead gets y = 0.5 here and 0.75 in
  // the viewport.
  const float x = local.x / (depth * tanVertical * Aspect());
  const float y = local.y / (depth * tanVertical);
  // Returns the true depth, not the nudged one, so z can still be exactly 0.
  return {x * 0.5f + 0.5f, y * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const Transform& t = transform();
  const float tanVertical = std::tan(_fieldOfView * 0.5f * Mathf::Deg2Rad);
  const float depth = viewport.z;
  // Undoes WorldToViewportPoint: x and y grow with depth, and depth 0 gives the camera's own
  // position.
  const Vector3 local{(viewport.x * 2.0f - 1.0f) * depth * tanVertical * Aspect(),
                      (viewport.y * 2.0f - 1.0f) * depth * tanVertical, depth};
  return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  return {screen.x / PixelWidth(), screen.y / PixelHeight(), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  return {viewport.x * PixelWidth(), viewport.y * PixelHeight(), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, _nearClipPlane});
  // The direction is the offset from the eye to the near-plane point, so it needs a near distance
  // above 0.
  return Ray(onNear, onNear - transform().Position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Frustum Camera::ViewFrustum() const {
  const Transform& t = transform();
  return Frustum(t.Position(), t.Rotation(), _fieldOfView, Aspect(), _nearClipPlane, _farClipPlane);
}

void Camera::Awake() {
  // Content sets the field directly: the setter's check applies here, falling back to the default.
  const float authored = _fieldOfView;
  // The setter leaves the field alone when it refuses, so the default must be in place first: an
  // authored 0 ends as 60, an authored 200 as 179.
  _fieldOfView = DefaultFieldOfView;
  SetFieldOfView(authored);
}

void Camera::OnLiveChanged(bool live) {
  RenderSystem& system = RenderSystem::Of(world());
  if (live) {
    system.Add(*this);
  } else {
    system.Remove(*this);
  }
}

}  // namespace engine
