#pragma once

#include <SDL.h>

namespace engine {
class InputField;
class World;
}  // namespace engine

namespace desktop {

// The keyboard, for what a phone does with its own keys and keyboard: Escape presses the pause
// control (or, while a field is being typed into, ends the edit); typed text goes to the focused
// input field, with Backspace deleting a character and Enter submitting; N shows or hides the
// navigation mesh; F1 shows or hides the tester's panel.
class KeyboardFeed {
 public:
  // True when the event was a key or text event it used.
  bool Handle(const SDL_Event& event, engine::World& world);

  bool ShowNavigation() const { return _showNavigation; }
  // The input field being typed into, or null.
  static engine::InputField* FocusedField(engine::World& world);

 private:
  bool _showNavigation = false;
};

}  // namespace desktop
