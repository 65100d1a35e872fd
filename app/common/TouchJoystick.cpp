#include "app/common/TouchJoystick.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace app {

using engine::Vector2;

void TouchJoystick::Steer(engine::Input& input, const engine::Camera& camera, const engine::Vector3& direction) {
  const Vector2 drag = engine::Normalize(Vector2(direction.x, direction.z));
  if (drag == Vector2(0.0f)) {
    Lift(input);
    return;
  }
  const float height = camera.PixelHeight();
  const Vector2 anchor(camera.PixelWidth() * 0.5f, height * AnchorHeight);
  if (!_held) {
    // The joystick takes its centre where the finger lands; the drag counts from the next frame.
    input.BeginTouch(FingerId, anchor);
    _held = true;
    return;
  }
  input.MoveTouch(FingerId, anchor + drag * (height * DragLength));
}

void TouchJoystick::Lift(engine::Input& input) {
  if (!_held) return;
  input.EndTouch(FingerId, input.PointerPosition());
  _held = false;
}

}  // namespace app
