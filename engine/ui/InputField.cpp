#include "engine/ui/InputField.h"

namespace engine {

std::string InputField::Limited(std::string text) const {
  if (_characterLimit == 0 || text.size() <= static_cast<std::size_t>(_characterLimit)) return text;
  std::size_t end = static_cast<std::size_t>(_characterLimit);
  // Step back over UTF-8 continuation bytes (10xxxxxx) to a character boundary.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) --end;
  text.resize(end);
  return text;
}

void InputField::SetText(std::string text) {
  text = Limited(std::move(text));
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
  _focused = false;
  OnEndEdit.Invoke(_text);
}

}  // namespace engine
