#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

// The pose a virtual camera works out during one frame's pipeline. Extensions may change it after
// any stage; what it holds after the last stage becomes the rig's pose.
struct CameraState {
  Vector3 RawPosition{0.0f};
  Quaternion RawOrientation = QuaternionIdentity;
};

}  // namespace engine
