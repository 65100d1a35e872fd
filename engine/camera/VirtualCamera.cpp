/*
 * Computes the rig's pose in LateUpdate, from the follow's position through the look-at rotation
 * to one write to the transform. Position and orientation are set afresh each frame from values
 * extensions do not edit through the state, so an extension must repeat its change every frame for
 * it to last.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>

#include "engine/camera/CameraExtension.h"
#include "engine/camera/CameraFollow.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& type) { type.Field("_lookAt", &VirtualCamera::_lookAt); }

void VirtualCamera::Awake() {
  _follow = GetComponent<CameraFollow>();
  _bodyPosition = transform().Position();
  _authoredOrientation = transform().Rotation();
  _state = CameraState{_bodyPosition, _authoredOrientation};
}

// A follow whose first placement is still pending jumps to its target at the next update, whatever
// position is given here.
void VirtualCamera::Place(const Vector3& position, const Quaternion& rotation) {
  _bodyPosition = position;
  _authoredOrientation = rotation;
  _state = CameraState{position, rotation};
  transform().SetPositionAndRotation(position, rotation);
}

void VirtualCamera::AddExtension(CameraExtension& extension) {
  // A second entry would run the extension twice per stage.
  if (std::find(_extensions.begin(), _extensions.end(), &extension) == _extensions.end()) {
    _extensions.push_back(&extension);
  }
}

void VirtualCamera::RemoveExtension(CameraExtension& extension) { std::erase(_extensions, &extension); }

void VirtualCamera::LateUpdate() {
  const float deltaTime = Time().DeltaTime();

  if (_follow) _bodyPosition = _follow->Advance(_bodyPosition, deltaTime);
  _state.RawPosition = _bodyPosition;
  AfterStage(CameraStage::Body, deltaTime);

  const Transform* lookAt = _lookAt.Get();
  // Aims from RawPosition, not _bodyPosition, so a shift made by an extension after Body also
  // turns the camera to keep facing the target.
  _state.RawOrientation = lookAt ? LookRotation(lookAt->Position() - _state.RawPosition) : _authoredOrientation;
  AfterStage(CameraStage::Aim, deltaTime);

  AfterStage(CameraStage::Finalize, deltaTime);
  transform().SetPositionAndRotation(_state.RawPosition, _state.RawOrientation);
}

void VirtualCamera::AfterStage(CameraStage stage, float deltaTime) {
  // Extensions are only added and removed at creation and destruction, never from this call.
  for (CameraExtension* extension : _extensions) {
    if (extension->IsActiveAndEnabled()) extension->PostPipelineStage(*this, stage, _state, deltaTime);
  }
}

}  // namespace engine
