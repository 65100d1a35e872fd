#pragma once

#include <SDL.h>

#include "engine/math/Vector.h"

namespace desktop {

// The walk from a desktop's own devices: the arrow keys or WASD, or a gamepad's left stick, as
// the same joystick vector a finger's drag gives (full tilt is full speed). Keys held win over
// the stick; the stick has a dead zone around its centre, where worn sticks rest. Gamepads are
// announced by SDL once the window has started its game controller subsystem.
class DeviceStick {
 public:
  DeviceStick() = default;
  ~DeviceStick();
  DeviceStick(const DeviceStick&) = delete;
  DeviceStick& operator=(const DeviceStick&) = delete;

  // True when the event was a walking key or a gamepad event it used.
  bool Handle(const SDL_Event& event);
  // Everything let go, as when the window loses the keyboard.
  void Release();
  // x right, y up, length at most 1.
  engine::Vector2 Tilt() const;

  // Of the stick's travel, the part around the centre that counts as centred.
  static constexpr float DeadZone = 0.25f;

 private:
  bool HandleKey(SDL_Keycode key, bool held);
  void Open(int deviceIndex);
  void Close();

  bool _right = false, _left = false, _up = false, _down = false;
  engine::Vector2 _stick{0.0f};  // raw, y up
  SDL_GameController* _controller = nullptr;
};

}  // namespace desktop
