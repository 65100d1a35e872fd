/*
 * Holds an on/off value and draws the matching sprite, with every change and the first drawing
 * passing through SetValue.
 */
#include "game/ui/SwitcherUI.h"

#include "engine/content/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "game/ui/UiPicture.h"

void SwitcherUI::Describe(engine::TypeBuilder<SwitcherUI>& type) {
  type.Field("_image", &SwitcherUI::_image)
      .Field("_enabledSprite", &SwitcherUI::_enabledSprite)
      .Field("_disabledSprite", &SwitcherUI::_disabledSprite)
      .Field("_isOn", &SwitcherUI::_isOn)
      .Operation("SetValue", &SwitcherUI::SetValue)
      .Operation("Toggle", &SwitcherUI::Toggle);
}

// The authored value only needs its picture.
void SwitcherUI::Awake() { SetValue(_isOn); }

void SwitcherUI::SetValue(bool val) {
  // Awake passes the value already held, so it raises no event. The value is stored first, so
  // listeners that read IsOn() get the new one.
  if (val != _isOn) {
    _isOn = val;
    OnValueChanged.Invoke(val);
  }
  // Drawn even without a change, which Awake relies on.
  if (_image) UiPicture::Show(*_image, _isOn ? _enabledSprite : _disabledSprite);
}
