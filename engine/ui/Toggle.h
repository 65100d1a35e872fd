#pragma once

#include "engine/content/AuthoredEvent.h"
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off switch: a click flips it. OnValueChanged fires with the new value on every change
// made by a click or by SetIsOn, not by SetIsOnWithoutNotify; the authored value-changed calls
// follow it.
class Toggle final : public Selectable {
 public:
  static void Describe(TypeBuilder<Toggle>& type);

  bool IsOn() const { return _isOn; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { _isOn = on; }

  Event<bool> OnValueChanged;

 protected:
  void OnPointerClick() override { SetIsOn(!_isOn); }

 private:
  bool _isOn = true;
  AuthoredEvent _onValueChanged;
};

}  // namespace engine
