#pragma once

#include <cstdint>

namespace engine {

// The steps a virtual camera takes each frame, in this order. Extensions act after any of them.
enum class CameraStage : std::uint8_t {
  Body,      // where the camera stands: the follow component's damped place behind its target
  Aim,       // where it looks: at its look-at target, or as the rig was authored
  Finalize,  // after everything, just before the pose is written to the rig's transform
};

}  // namespace engine
