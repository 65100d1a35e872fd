#include "game/player/PlayerInput.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/flow/LevelManager.h"

using namespace engine;

void PlayerInput::Describe(TypeBuilder<PlayerInput>& type) {
  type.Field("_distanceFromCamera", &PlayerInput::_distanceFromCamera)
      .Field("_sensitivity", &PlayerInput::_sensitivity)
      .Field("_deadZone", &PlayerInput::_deadZone)
      .Field("_minSpeed", &PlayerInput::_minSpeed)
      .Operation("EnableInput", &PlayerInput::EnableInput)
      .Operation("DisableInput", &PlayerInput::DisableInput);
}

bool PlayerInput::CanProcessInput() const {
  const LevelManager* level = LevelManager::Instance();
  return LevelManager::ActorsMayAct() && !(level && level->LevelFinished()) && _canProcessInput;
}

bool PlayerInput::GetTouchInput() {
  const Input& input = Input::Of(world());
  if (CanProcessInput() && StickTilted()) return true;
  if (CanProcessInput() && input.PointerHeld()) {
    if (!_startTouchPointSet) {
      // A pointer held from before input was switched on centres where it is now.
      _startScreenPoint = _holdIgnored ? input.PointerPosition() : input.PointerPressPosition();
      const Vector3 touch = TouchPlanePoint(_startScreenPoint);
      _startTouchPoint = {touch.x, touch.y, 0.0f};
      _startTouchPointSet = true;
    }
    return true;
  }
  _holdIgnored = input.PointerHeld();
  _inputStarted = false;
  _startTouchPoint = Vectors::Zero;
  _startTouchPointSet = false;
  return false;
}

bool PlayerInput::StickTilted() { return Input::Of(world()).Stick() != Vector2(0.0f); }

Vector3 PlayerInput::GetAxis() {
  // The stick's tilt is already the vector a device means: the drag bands are for fingers.
  if (StickTilted()) {
    const Vector2 tilt = Input::Of(world()).Stick();
    return {tilt.x, tilt.y, 0.0f};
  }
  const Vector3 touch = GetTouchPosition();
  const Vector3 drag{touch.x - _startTouchPoint.x, touch.y - _startTouchPoint.y, 0.0f};
  const float distance = Magnitude(drag);
  if (distance >= _deadZone) return ClampMagnitude(drag * _sensitivity, 1.0f);
  if (distance < StartThreshold && !_inputStarted) return Vectors::Zero;
  _inputStarted = true;
  return ClampMagnitude(Normalize(drag), _minSpeed);
}

Vector3 PlayerInput::GetTouchPosition() const { return TouchPlanePoint(Input::Of(world()).PointerPosition()); }

Vector3 PlayerInput::TouchPlanePoint(const Vector2& pointer) const {
  const Camera* camera = Camera::Main(world());
  if (!camera) return Vectors::Zero;
  const Vector3 forward = camera->transform().Forward();
  const Vector3 planeCentre = camera->transform().Position() + forward * _distanceFromCamera;
  const Ray ray = camera->ScreenPointToRay({pointer.x, pointer.y, 0.0f});
  const float facing = Dot(ray.direction, forward);
  if (std::abs(facing) < 1e-6f) return Vectors::Zero;
  const float distance = Dot(planeCentre - ray.origin, forward) / facing;
  if (distance < 0.0f) return Vectors::Zero;
  // In the camera's own right and up, not the world's: under a camera pitched down, a drag up the
  // screen would otherwise count only the cosine of its length and bend every diagonal drag.
  const Vector3 offset = ray.GetPoint(distance) - planeCentre;
  return {Dot(offset, camera->transform().Right()), Dot(offset, camera->transform().Up()), 0.0f};
}
