#pragma once

namespace engine {
class Transform;
class World;
}  // namespace engine

// Floating labels and bars over actors stay upright and tilt back toward the main camera, so they
// read flat on the screen from the camera's high angle without turning with their actor.
class CameraFacing {
 public:
  // The world rotation becomes a pitch only: the angle between the world's backward direction
  // and the way to the main camera. Nothing without a main camera.
  static void PitchTowardCamera(engine::World& world, engine::Transform& transform);
};
