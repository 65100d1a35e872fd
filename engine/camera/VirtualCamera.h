#pragma once

#include <vector>

#include "engine/camera/CameraStage.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class TypeBuilder;
class CameraExtension;
class CameraFollow;
class Transform;

// A camera rig. After every frame's updates it runs its pipeline, Body, Aim and Finalize, handing
// the state to its enabled extensions after each stage, and writes the resulting pose to its own
// transform; the Camera that renders sits on the same object.
//
// Body: the CameraFollow on the rig's object moves the body position toward its target; without
// one (or without a target) the rig stays where it was authored. Aim: the rig looks at its
// look-at target from the body position, or keeps its authored orientation. Extensions change the
// state, not the body position itself, so an offset added this frame is not carried into the
// next frame's damping.
class VirtualCamera : public Behaviour {
 public:
  static void Describe(TypeBuilder<VirtualCamera>& type);

  // The follow component on the rig's object, or null.
  CameraFollow* Follow() const { return _follow; }
  Transform* LookAt() const { return _lookAt.Get(); }
  void SetLookAt(Transform* target) { _lookAt = target; }
  // The state of the last pipeline run.
  const CameraState& State() const { return _state; }

  // Extensions join and leave by themselves (CameraExtension).
  void AddExtension(CameraExtension& extension);
  void RemoveExtension(CameraExtension& extension);

  // Puts the rig at this pose as if it had been authored there: the follow goes on from the
  // position, and the rotation stands in for the authored one.
  void Place(const Vector3& position, const Quaternion& rotation);

  void Awake() override;
  void LateUpdate() override;

 private:
  void AfterStage(CameraStage stage, float deltaTime);

  Ref<Transform> _lookAt;
  CameraFollow* _follow = nullptr;
  std::vector<CameraExtension*> _extensions;
  Vector3 _bodyPosition{0.0f};
  Quaternion _authoredOrientation = QuaternionIdentity;
  CameraState _state;
};

}  // namespace engine
