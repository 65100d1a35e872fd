/*
 * Turns SDL mouse and finger events into Input calls, with positions converted by the caller's
 * Mapping. The held flags remember which mouse buttons went down through Handle, so that
 * ReleaseButtons can let go of exactly those.
 */
#include "app/desktop/PointerFeed.h"

#include "engine/input/Input.h"

namespace desktop {
namespace {

// SDL's left, right and middle buttons as the engine's 0, 1 and 2; -1 for others.
int EngineButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// Keeps the low 31 bits, so the wider SDL id becomes an int that is never negative.
int FingerId(SDL_FingerID finger) { return static_cast<int>(finger & 0x7FFFFFFF); }

}  // namespace

engine::Vector2 PointerFeed::Mapping::FromWindow(float x, float y) const {
  const float sx = static_cast<float>(pixelWidth) / static_cast<float>(windowWidth > 0 ? windowWidth : 1);
  const float sy = static_cast<float>(pixelHeight) / static_cast<float>(windowHeight > 0 ? windowHeight : 1);
  // A window of 800 by 600 over 1600 by 1200 pixels doubles both axes: (100, 50) becomes (200,
  // 1100), since y is turned to run upward.
  return {x * sx, static_cast<float>(pixelHeight) - y * sy};
}

engine::Vector2 PointerFeed::Mapping::FromFraction(float x, float y) const {
  return {x * static_cast<float>(pixelWidth), (1.0f - y) * static_cast<float>(pixelHeight)};
}

bool PointerFeed::Handle(const SDL_Event& event, const Mapping& mapping, engine::Input& input) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      // SDL can echo a touch as mouse events; the finger events already feed it, so the echo is
      // dropped.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      input.SetMousePosition(mapping.FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return false;
      const int button = EngineButton(event.button.button);
      if (button < 0) return false;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // Position first, so Input has the place of the click before the button changes.
      input.SetMousePosition(mapping.FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      input.SetMouseButton(button, down);
      _held[button] = down;
      return true;
    }
    case SDL_FINGERDOWN:
      input.BeginTouch(FingerId(event.tfinger.fingerId), mapping.FromFraction(event.tfinger.x, event.tfinger.y));
      return true;
    case SDL_FINGERMOTION:
      input.MoveTouch(FingerId(event.tfinger.fingerId), mapping.FromFraction(event.tfinger.x, event.tfinger.y));
      return true;
    case SDL_FINGERUP:
      input.EndTouch(FingerId(event.tfinger.fingerId), mapping.FromFraction(event.tfinger.x, event.tfinger.y));
      return true;
    default:
      return false;
  }
}

void PointerFeed::ReleaseButtons(engine::Input& input) {
  for (int button = 0; button < 3; ++button) {
    // A button that is not held gets no second release.
    if (!_held[button]) continue;
    input.SetMouseButton(button, false);
    _held[button] = false;
  }
}

}  // namespace desktop
