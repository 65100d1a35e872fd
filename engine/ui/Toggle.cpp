/*
 * Describes the switch to content and notifies on real changes of state.
 */
#include "engine/ui/Toggle.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

void Toggle::Describe(TypeBuilder<Toggle>& type) {
  type.Base<Selectable>()
      .Field("_isOn", &Toggle::_isOn)
      .Field("_onValueChanged", &Toggle::_onValueChanged)
      .Operation("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool on) {
  if (_isOn == on) return;
  // Stored before the events, so a handler reading IsOn sees the new state.
  _isOn = on;
  OnValueChanged.Invoke(on);
  _onValueChanged.Invoke();
}

}  // namespace engine
