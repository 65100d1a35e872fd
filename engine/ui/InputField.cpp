/*
 * Holds the text and focus of an entry field. Selection callbacks start and end the edit, and both
 * ways of setting text pass through Limited, so the stored text respects the limit in force when
 * it was set.
 */
#include "engine/ui/InputField.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

void InputField::Describe(TypeBuilder<InputField>& type) {
  type.Base<Selectable>()
      .Field("_text", &InputField::_text)
      .Field("_characterLimit", &InputField::_characterLimit)
      .Field("_onEndEdit", &InputField::_onEndEdit)
      .Operation("SetText", &InputField::SetText)
      .Operation("ActivateInputField", &InputField::ActivateInputField)
      .Operation("DeactivateInputField", &InputField::DeactivateInputField);
}

void InputField::Awake() {
  // Content sets the fields directly: the setters' limits apply here.
  SetCharacterLimit(_characterLimit);
  SetTextWithoutNotify(_text);
}

std::string InputField::Limited(std::string text) const {
  if (_characterLimit == 0 || text.size() <= static_cast<std::size_t>(_characterLimit)) return text;
  // text[end] is the first byte to be dropped. With limit 2 and a one-byte letter followed by a
  // two-byte one, end steps from 2 to 1 and only the first letter stays.
  std::size_t end = static_cast<std::size_t>(_characterLimit);
  // Step back over UTF-8 continuation bytes (10xxxxxx) to a character boundary.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) --end;
  text.resize(end);
  return text;
}

void InputField::SetText(std::string text) {
  text = Limited(std::move(text));
  // Compared after cutting, so typing past a full limit raises no event.
  if (text == _text) return;
  _text = std::move(text);
  OnValueChanged.Invoke(_text);
}

void InputField::SetTextWithoutNotify(std::string text) { _text = Limited(std::move(text)); }

void InputField::ActivateInputField() {
  if (IsInteractable()) _focused = true;
}

void InputField::DeactivateInputField() {
  if (!_focused) return;
  // Cleared before the events, so a handler that ends the edit again returns at once.
  _focused = false;
  OnEndEdit.Invoke(_text);
  _onEndEdit.Invoke();
}

}  // namespace engine
