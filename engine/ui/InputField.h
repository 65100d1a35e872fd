#pragma once

#include <string>

#include "engine/content/AuthoredEvent.h"
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A one-line text entry. A press focuses it; while focused the front end (or a script) types
// through SetText; a press elsewhere, Submit or DeactivateInputField ends the edit and fires
// OnEndEdit with the text, then the authored end-of-edit calls. OnValueChanged fires on every
// change made through SetText.
class InputField final : public Selectable {
 public:
  static void Describe(TypeBuilder<InputField>& type);

  const std::string& Value() const { return _text; }
  // Cut to the character limit (in bytes of UTF-8, never splitting a character).
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  // 0 means no limit.
  int CharacterLimit() const { return _characterLimit; }
  void SetCharacterLimit(int limit) { _characterLimit = limit > 0 ? limit : 0; }

  bool IsFocused() const { return _focused; }
  void ActivateInputField();
  void DeactivateInputField();
  // Ends the edit as the keyboard's done key does.
  void Submit() { DeactivateInputField(); }

  Event<const std::string&> OnValueChanged;
  Event<const std::string&> OnEndEdit;

 protected:
  void Awake() override;
  void OnSelect() override { ActivateInputField(); }
  void OnDeselect() override { DeactivateInputField(); }
  // Hidden, the field just loses focus: its edit was not finished by the player.
  void OnDisable() override { _focused = false; }

 private:
  std::string Limited(std::string text) const;

  std::string _text;
  int _characterLimit = 0;
  bool _focused = false;
  AuthoredEvent _onEndEdit;
};

}  // namespace engine
