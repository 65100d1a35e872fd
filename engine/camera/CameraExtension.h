#pragma once

#include "engine/camera/CameraStage.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

struct CameraState;
class VirtualCamera;

// A component that changes what a virtual camera works out: after every stage of the camera's
// pipeline it is handed the stage and the camera state, with write access, while it is enabled.
// It joins the virtual camera on its own object or the nearest one above at creation.
class CameraExtension : public Behaviour {
 public:
  void Awake() override;
  void OnDestroy() override;

  // Null when no virtual camera was found at creation, or once it is destroyed.
  VirtualCamera* Camera() const { return _camera.Get(); }

  virtual void PostPipelineStage(VirtualCamera& camera, CameraStage stage, CameraState& state, float deltaTime) = 0;

 private:
  Ref<VirtualCamera> _camera;
};

}  // namespace engine
