/*
 * Turns keyboard and gamepad events into one walking vector. Handling an event only records state:
 * four held flags for the keys and a raw stick position. Tilt combines them when asked, with held
 * keys going first. One gamepad is open at a time, and closing it also centres the stick.
 */
#include "app/desktop/DeviceStick.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace desktop {
namespace {

// SDL axes run from -32768 to 32767, so the lowest value would divide to just under -1; it is held
// at -1.
float AxisValue(Sint16 value) { return std::max(static_cast<float>(value) / 32767.0f, -1.0f); }

}  // namespace

DeviceStick::~DeviceStick() { Close(); }

bool DeviceStick::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return HandleKey(event.key.keysym.sym, event.type == SDL_KEYDOWN);
    case SDL_CONTROLLERDEVICEADDED:
      // The added event carries a device index, the removed event an instance id, so only the
      // latter is compared with the open gamepad.
      if (!_controller) Open(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (_controller && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_controller)) == event.cdevice.which) Close();
      return true;
    case SDL_CONTROLLERAXISMOTION:
      // SDL's axes grow downward; the walk's y grows up the screen.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) _stick.x = AxisValue(event.caxis.value);
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) _stick.y = -AxisValue(event.caxis.value);
      return true;
    default:
      return false;
  }
}

bool DeviceStick::HandleKey(SDL_Keycode key, bool held) {
  switch (key) {
    case SDLK_RIGHT:
    case SDLK_d:
      _right = held;
      return true;
    case SDLK_LEFT:
    case SDLK_a:
      _left = held;
      return true;
    case SDLK_UP:
    case SDLK_w:
      _up = held;
      return true;
    case SDLK_DOWN:
    case SDLK_s:
      _down = held;
      return true;
    default:
      return false;
  }
}

void DeviceStick::Release() {
  _right = _left = _up = _down = false;
  _stick = engine::Vector2(0.0f);
}

engine::Vector2 DeviceStick::Tilt() const {
  const engine::Vector2 keys{static_cast<float>(_right) - static_cast<float>(_left),
                             static_cast<float>(_up) - static_cast<float>(_down)};
  // Opposite keys cancel out and let the stick through; Right with Up gives (1, 1), normalized to
  // about (0.71, 0.71).
  if (keys != engine::Vector2(0.0f)) return glm::normalize(keys);
  const float length = std::min(glm::length(_stick), 1.0f);
  // Returning here also keeps normalize from a zero vector. A length of 0.625 gives (0.625 - 0.25)
  // / 0.75 = 0.5.
  if (length <= DeadZone) return engine::Vector2(0.0f);
  // Past the dead zone the tilt starts from nothing, so a light push walks slowly.
  return glm::normalize(_stick) * ((length - DeadZone) / (1.0f - DeadZone));
}

void DeviceStick::Open(int deviceIndex) {
  _controller = SDL_GameControllerOpen(deviceIndex);
  if (!_controller) engine::Log::Warning("a gamepad does not open: ", SDL_GetError());
}

void DeviceStick::Close() {
  if (_controller) SDL_GameControllerClose(_controller);
  _controller = nullptr;
  _stick = engine::Vector2(0.0f);
}

}  // namespace desktop
