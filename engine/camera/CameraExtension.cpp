/*
 * Keeps the camera's raw extension pointers valid: an extension joins at creation and leaves at
 * destruction, unless the camera went first.
 */
#include "engine/camera/CameraExtension.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"

namespace engine {

void CameraExtension::Awake() {
  _camera = GetComponentInParent<VirtualCamera>();
  if (VirtualCamera* camera = _camera.Get()) camera->AddExtension(*this);
}

void CameraExtension::OnDestroy() {
  if (VirtualCamera* camera = _camera.Get()) camera->RemoveExtension(*this);
}

}  // namespace engine
