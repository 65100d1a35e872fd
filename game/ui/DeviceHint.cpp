/*
 * Each time the object is enabled, writes one of two authored texts into its Text, depending on
 * whether the platform has a keyboard.
 */
#include "game/ui/DeviceHint.h"

#include "engine/content/TypeBuilder.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"

void DeviceHint::OnEnable() {
  engine::Text* text = GetComponent<engine::Text>();
  if (!text) return;
  const bool keyboard = engine::Application::Of(world()).HasKeyboard();
  // Without a keyboard text, the touch text serves both kinds of device.
  text->SetText(keyboard && !_keyboardText.empty() ? _keyboardText : _touchText);
}

void DeviceHint::Describe(engine::TypeBuilder<DeviceHint>& type) {
  type.Field("_touchText", &DeviceHint::_touchText).Field("_keyboardText", &DeviceHint::_keyboardText);
}
