#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// The floating touch joystick: wherever the primary pointer (a touch, or the primary mouse
// button) goes down becomes its centre, and dragging away from it gives the vector. Distances
// are measured on a plane facing the main camera at _distanceFromCamera in front of it.
//
// A device's stick (keys, a gamepad) tilted away from the centre takes over from the pointer, its
// tilt the vector as it stands.
//
// Three bands by drag distance: still below StartThreshold until the drag first leaves it; then
// a constant length of min(1, _minSpeed) up to the dead zone; beyond it the drag times
// _sensitivity, capped at length 1.
class PlayerInput : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PlayerInput>& type);

  // Drag distance on the touch plane (m) the joystick must first leave before it moves.
  static constexpr float StartThreshold = 0.05f;

  // The level has started and not finished, and input is switched on.
  bool CanProcessInput() const;
  void EnableInput() { _canProcessInput = true; }
  void DisableInput() { _canProcessInput = false; }

  // Whether the joystick is held this frame; the first held frame sets the centre where the
  // pointer went down in that frame, so a press and a drag fed within one frame already give the
  // drag's direction. Letting go (or input switched off) clears the centre.
  bool GetTouchInput();
  // The joystick vector in x and y; z is 0.
  engine::Vector3 GetAxis();
  // The pointer on the touch plane, as an offset from the plane's centre point along the camera's
  // right (x) and up (y); zero without a main camera or when the pointer's ray misses the plane.
  engine::Vector3 GetTouchPosition() const;
  // Whether a centre is set, and where the centre and the pointer are on the screen (pixels), for
  // drawing the joystick under the finger.
  bool HasCentre() const { return _startTouchPointSet; }
  engine::Vector2 CentreScreenPoint() const { return _startScreenPoint; }

 private:
  bool StickTilted();
  engine::Vector3 TouchPlanePoint(const engine::Vector2& screen) const;

  float _distanceFromCamera = 1.0f;  // m
  float _sensitivity = 1.0f;
  float _deadZone = 1.0f;  // m on the touch plane
  float _minSpeed = 1.0f;
  engine::Vector3 _startTouchPoint{0.0f};
  engine::Vector2 _startScreenPoint{0.0f};
  // Set apart from the point itself: a touch in the middle of the screen is a centre too.
  bool _startTouchPointSet = false;
  bool _inputStarted = false;
  bool _holdIgnored = false;  // the pointer was held while input was off
  bool _canProcessInput = true;
};
