#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off switch: a click flips it. OnValueChanged fires with the new value on every change
// made by a click or by SetIsOn, not by SetIsOnWithoutNotify.
class Toggle final : public Selectable {
 public:
  bool IsOn() const { return _isOn; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { _isOn = on; }

  Event<bool> OnValueChanged;

 protected:
  void OnPointerClick() override { SetIsOn(!_isOn); }

 private:
  bool _isOn = true;
};

}  // namespace engine
