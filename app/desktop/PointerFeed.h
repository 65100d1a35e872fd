#pragma once

#include <SDL.h>

#include "engine/math/Vector.h"

namespace engine {
class Input;
}

namespace desktop {

// The mouse and touch screen as the engine's pointer: SDL's events turned into the Input calls a
// finger or a mouse makes, in framebuffer pixels from the bottom-left. With the primary button
// held, a mouse drag works the floating joystick just as a finger does.
class PointerFeed {
 public:
  // How the window's coordinates (logical pixels, y down) map to framebuffer pixels (y up).
  struct Mapping {
    int windowWidth = 1;
    int windowHeight = 1;
    int pixelWidth = 1;
    int pixelHeight = 1;

    engine::Vector2 FromWindow(float x, float y) const;
    // Touch positions are fractions of the window.
    engine::Vector2 FromFraction(float x, float y) const;
  };

  // True when the event was a pointer event and has been fed.
  bool Handle(const SDL_Event& event, const Mapping& mapping, engine::Input& input);
  // Lets go of the mouse buttons, so none stays held while the window has lost the mouse.
  void ReleaseButtons(engine::Input& input);

 private:
  bool _held[3] = {false, false, false};
};

}  // namespace desktop
