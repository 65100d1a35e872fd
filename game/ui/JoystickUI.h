#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class PlayerInput;

namespace engine {
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace engine

// The floating joystick drawn under the finger: the base where the player input took its centre,
// the knob at the finger, held within _knobReach of the base; both hidden while nothing is held.
class JoystickUI : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<JoystickUI>& type);

  void LateUpdate() override;

 private:
  void Show(bool shown);

  engine::Ref<engine::RectTransform> _base;
  engine::Ref<engine::RectTransform> _knob;
  float _knobReach = 110.0f;  // canvas units
  engine::Ref<PlayerInput> _input;
};
