#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (_isOn == on) return;
  _isOn = on;
  OnValueChanged.Invoke(on);
}

}  // namespace engine
