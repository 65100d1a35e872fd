/*
 * Turns mouse, touch and stick events into state the logic can read during one frame. The feeding
 * calls set held states and one-frame flags, the getters read them, and EndOfFrame clears the
 * flags and drops finished touches. The Pointer calls merge both devices: while the touch list has
 * entries its front one answers, otherwise button 0 does.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// AddSystem returns the system already registered for this type, so the first call creates the
// Input and later calls find it.
Input& Input::Of(World& world) { return world.AddSystem<Input>(); }

const Input::ButtonState* Input::Button(int button) const {
  if (button < 0 || button >= MouseButtonCount) {
    Log::Error("Input: mouse button ", button, " does not exist; use 0 (primary) to ", MouseButtonCount - 1);
    return nullptr;
  }
  return &_buttons[static_cast<std::size_t>(button)];
}

void Input::SetMouseButton(int button, bool held) {
  const ButtonState* state = Button(button);
  // Repeated reports of an unchanged state stop here, so a device that resends "held" does not
  // raise `down` again.
  if (!state || state->held == held) return;
  ButtonState& changed = _buttons[static_cast<std::size_t>(button)];
  changed.held = held;
  (held ? changed.down : changed.up) = true;
  // Copies the position known at this moment, so a press at a new place needs SetMousePosition
  // first.
  if (held && button == 0) _mousePressPosition = _mousePosition;
}

void Input::SetStick(const Vector2& tilt) {
  const float length = glm::length(tilt);
  // A broken device's NaN or infinity counts as centred rather than poisoning the walk.
  if (!std::isfinite(length)) {
    _stick = Vector2(0.0f);
  } else {
    // Only longer tilts are scaled, so partial ones keep their strength: (3, 4) becomes (0.6,
    // 0.8), while (0.3, 0) stays.
    _stick = length > 1.0f ? tilt / length : tilt;
  }
}

bool Input::GetMouseButton(int button) const {
  const ButtonState* state = Button(button);
  return state && state->held;
}
bool Input::GetMouseButtonDown(int button) const {
  const ButtonState* state = Button(button);
  return state && state->down;
}
bool Input::GetMouseButtonUp(int button) const {
  const ButtonState* state = Button(button);
  return state && state->up;
}

Input::TouchSlot* Input::FindTouch(int fingerId) {
  for (TouchSlot& slot : _touches) {
    const TouchPhase phase = slot.touch.phase;
    // Finished touches stay listed until EndOfFrame. Skipping them gives a finger that lifts and
    // lands again within one frame a second slot.
    if (slot.touch.fingerId == fingerId && phase != TouchPhase::Ended && phase != TouchPhase::Canceled) return &slot;
  }
  return nullptr;
}

void Input::BeginTouch(int fingerId, const Vector2& position) {
  if (FindTouch(fingerId)) {
    Log::Warning("Input: finger ", fingerId, " began again without ending; taken as a move");
    MoveTouch(fingerId, position);
    return;
  }
  _touches.push_back(TouchSlot{Touch{fingerId, position, Vector2{0.0f}, TouchPhase::Began}, position, position, true});
}

void Input::MoveTouch(int fingerId, const Vector2& position) {
  TouchSlot* slot = FindTouch(fingerId);
  if (!slot) return;
  slot->touch.position = position;
  // Measured from the end of the last frame, not from the last call, so moves add up: x from 10 to
  // 14 to 20 gives 10.
  slot->touch.deltaPosition = position - slot->lastPosition;
  if (slot->touch.phase != TouchPhase::Began) slot->touch.phase = TouchPhase::Moved;
}

void Input::EndTouch(int fingerId, const Vector2& position) {
  if (TouchSlot* slot = FindTouch(fingerId)) {
    slot->touch.position = position;
    slot->touch.deltaPosition = position - slot->lastPosition;
    slot->touch.phase = TouchPhase::Ended;
  }
}

void Input::CancelTouch(int fingerId) {
  if (TouchSlot* slot = FindTouch(fingerId)) slot->touch.phase = TouchPhase::Canceled;
}

bool Input::PointerHeld() const {
  if (!_touches.empty()) {
    const TouchPhase phase = _touches.front().touch.phase;
    return phase != TouchPhase::Ended && phase != TouchPhase::Canceled;
  }
  return _buttons[0].held;
}

// Reads `began` rather than the phase, because a touch that ends in its first frame has already
// lost Began.
bool Input::PointerDown() const { return _touches.empty() ? _buttons[0].down : _touches.front().began; }

bool Input::PointerUp() const {
  // A cancelled touch is neither held nor up, so a cancel does not read as a release.
  if (!_touches.empty()) return _touches.front().touch.phase == TouchPhase::Ended;
  return _buttons[0].up;
}

Vector2 Input::PointerPosition() const { return _touches.empty() ? _mousePosition : _touches.front().touch.position; }

Vector2 Input::PointerPressPosition() const {
  return _touches.empty() ? _mousePressPosition : _touches.front().startPosition;
}

void Input::EndOfFrame(const FrameTime& /*time*/) {
  for (ButtonState& button : _buttons) button.down = button.up = false;
  // Ended touches go; the others settle and measure their next move from here.
  std::erase_if(_touches, [](const TouchSlot& slot) {
    return slot.touch.phase == TouchPhase::Ended || slot.touch.phase == TouchPhase::Canceled;
  });
  for (TouchSlot& slot : _touches) {
    slot.touch.phase = TouchPhase::Stationary;
    slot.touch.deltaPosition = Vector2{0.0f};
    slot.lastPosition = slot.touch.position;
    slot.began = false;
  }
}

}  // namespace engine
