/*
 * Routes key and text events by whether an input field has the focus. With one, text is appended
 * to its value and every key press is consumed, so typing an n does not toggle the navigation
 * mesh. Without one, key presses act as commands and text is left unused. Key releases are not
 * consumed in either case.
 */
#include "app/desktop/KeyboardFeed.h"

#include <string>

#include "app/desktop/DebugPanelSwitch.h"
#include "app/desktop/PauseControl.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

namespace desktop {
namespace {

// The text without its last UTF-8 character.
std::string WithoutLastCharacter(std::string text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  // The loop has dropped the continuation bytes (10xxxxxx); this drops the lead byte, so a
  // two-byte é goes whole.
  if (!text.empty()) text.pop_back();
  return text;
}

}  // namespace

engine::InputField* KeyboardFeed::FocusedField(engine::World& world) {
  const engine::EventSystem* events = world.GetSystem<engine::EventSystem>();
  auto* field = events ? dynamic_cast<engine::InputField*>(events->CurrentSelected()) : nullptr;
  return field && field->IsFocused() && field->IsLive() ? field : nullptr;
}

bool KeyboardFeed::Handle(const SDL_Event& event, engine::World& world) {
  engine::InputField* field = FocusedField(world);
  if (event.type == SDL_TEXTINPUT) {
    if (!field) return false;
    field->SetText(field->Value() + event.text.text);
    return true;
  }
  if (event.type != SDL_KEYDOWN) return false;
  const SDL_Keycode key = event.key.keysym.sym;
  if (field) {
    switch (key) {
      case SDLK_BACKSPACE:
        field->SetText(WithoutLastCharacter(field->Value()));
        return true;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        field->Submit();
        return true;
      case SDLK_ESCAPE:
        field->DeactivateInputField();
        return true;
      default:
        return true;  // the key is typing, not a command
    }
  }
  // A held key would otherwise flip its toggle again and again. The check follows the field's
  // branch because Backspace should repeat while typing.
  if (event.key.repeat) return false;
  switch (key) {
    case SDLK_ESCAPE:
      PauseControl::Press(world);
      return true;
    case SDLK_n:
      _showNavigation = !_showNavigation;
      return true;
    case SDLK_F1:
      return DebugPanelSwitch::Toggle(world);
    default:
      return false;
  }
}

}  // namespace desktop
