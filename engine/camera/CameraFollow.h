#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

template <class T>
class TypeBuilder;
class Transform;

// The body of a virtual camera: it keeps the camera at a fixed world-space offset from a target,
// catching up along each world axis with its own damping.
//
// A damping of d seconds on an axis closes 99% of the gap on that axis in d seconds, whatever the
// frame rate; 0 follows rigidly. The first frame with a target (and the first after SetTarget)
// places the camera at once, so a camera never sweeps in from wherever it was authored.
class CameraFollow final : public Component {
 public:
  static void Describe(TypeBuilder<CameraFollow>& type);

  Transform* Target() const { return _target.Get(); }
  void SetTarget(Transform* target);
  const Vector3& Offset() const { return _offset; }
  void SetOffset(const Vector3& offset) { _offset = offset; }
  const Vector3& Damping() const { return _damping; }
  // Negative values count as 0.
  void SetDamping(const Vector3& damping);

  // This frame's body position, starting from last frame's `current`; `current` itself when there
  // is no target.
  Vector3 Advance(const Vector3& current, float deltaTime);

 protected:
  void Awake() override;

 private:
  static float CatchUp(float current, float desired, float damping, float deltaTime);

  Ref<Transform> _target;
  Vector3 _offset{0.0f};
  Vector3 _damping{0.0f};  // s per world axis
  bool _placePending = true;
};

}  // namespace engine
