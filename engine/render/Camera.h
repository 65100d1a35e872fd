#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"
#include "engine/render/Frustum.h"

namespace engine {

template <class T>
class TypeBuilder;
class World;

// A perspective camera looking along its transform's +Z, over the whole screen (Screen::Of).
//
// Screen points are pixels from the bottom-left corner with y up; viewport points run from (0, 0)
// at the bottom-left to (1, 1) at the top-right. In both, z is the depth in metres in front of the
// camera: negative for points behind it, whose x and y then come out mirrored.
class Camera final : public Component {
 public:
  static constexpr std::string_view MainCameraTag = "MainCamera";
  static constexpr float DefaultFieldOfView = 60.0f;

  static void Describe(TypeBuilder<Camera>& type);

  // The first live camera whose object is tagged "MainCamera", or null.
  static Camera* Main(World& world);

  // Vertical, in degrees; kept within (0, 179].
  float FieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees);
  float NearClipPlane() const { return _nearClipPlane; }
  void SetNearClipPlane(float metres) { _nearClipPlane = metres; }
  float FarClipPlane() const { return _farClipPlane; }
  void SetFarClipPlane(float metres) { _farClipPlane = metres; }

  // Width / height of the screen.
  float Aspect() const;
  float PixelWidth() const;
  float PixelHeight() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // From the near plane through the screen point, away from the camera (screen z is ignored).
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

  Frustum ViewFrustum() const;

 protected:
  void Awake() override;
  void OnLiveChanged(bool live) override;

 private:
  float _fieldOfView = DefaultFieldOfView;
  float _nearClipPlane = 0.3f;
  float _farClipPlane = 1000.0f;
};

}  // namespace engine
