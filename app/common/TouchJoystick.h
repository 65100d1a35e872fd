#pragma once

#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Input;
}  // namespace engine

namespace app {

// A finger on the floating joystick: it goes down at a fixed spot low on the screen and drags
// toward the walk. The game reads a drag along the camera's own right and up, and walks along the
// world's x and z by them, so a walk of (x, z) is a drag of (x, y) on the screen.
class TouchJoystick {
 public:
  static constexpr int FingerId = 0;

  // Walks along the horizontal direction (y ignored); a zero direction lifts the finger.
  void Steer(engine::Input& input, const engine::Camera& camera, const engine::Vector3& direction);
  void Lift(engine::Input& input);
  bool Held() const { return _held; }

 private:
  // Where the finger goes down and how far it drags, as parts of the screen's height.
  static constexpr float AnchorHeight = 0.3f;
  static constexpr float DragLength = 0.2f;

  bool _held = false;
};

}  // namespace app
