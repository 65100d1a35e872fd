// The desktop's own ways to walk: keys and a gamepad's stick, read from SDL's events.
#include "app/desktop/DeviceStick.h"

#include <gtest/gtest.h>

#include <vector>

namespace desktop {
namespace {

// The zeroed event leaves every other field at 0, so a case differs from the next only in the key
// and its direction.
SDL_Event Key(SDL_Keycode key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.sym = key;
  return event;
}

// SDL reports an axis as a signed 16-bit number from -32768 to 32767 with Y growing downward, so a
// stick pushed away is negative here while the tilt expected from it has a positive y.
SDL_Event Axis(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event event{};
  event.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.axis = static_cast<Uint8>(axis);
  event.caxis.value = value;
  return event;
}

struct StickCase {
  const char* what;
  std::vector<SDL_Event> events;
  engine::Vector2 tilt;
};

TEST(DeviceStickTest, KeysAndTheLeftStickBecomeTheWalkVector) {
  // 1 / sqrt(2): W and A simply added give (-1, 1), which is 1.414 long, so each part shrinks to
  // 0.7071 to keep the length at 1.
  const float diagonal = 0.70710678f;
  // The half way case fits a dead zone of 8192 with the rest stretched over the full range: (20480
  // - 8192) / (32768 - 8192) = 0.5.
  const std::vector<StickCase> cases = {
      {"D", {Key(SDLK_d, true)}, {1, 0}},
      {"up arrow", {Key(SDLK_UP, true)}, {0, 1}},
      {"W and A together walk diagonally at full speed", {Key(SDLK_w, true), Key(SDLK_a, true)}, {-diagonal, diagonal}},
      {"left and right cancel", {Key(SDLK_LEFT, true), Key(SDLK_RIGHT, true)}, {0, 0}},
      {"a key let go", {Key(SDLK_s, true), Key(SDLK_s, false)}, {0, 0}},
      {"other keys", {Key(SDLK_q, true), Key(SDLK_SPACE, true)}, {0, 0}},
      {"stick full right", {Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767)}, {1, 0}},
      {"stick pushed away is up", {Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768)}, {0, 1}},
      {"stick resting inside the dead zone", {Axis(SDL_CONTROLLER_AXIS_LEFTX, 6000)}, {0, 0}},
      {"stick half way past the dead zone", {Axis(SDL_CONTROLLER_AXIS_LEFTX, -20480)}, {-0.5f, 0}},
      {"the right stick does not walk", {Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767)}, {0, 0}},
      {"keys win over the stick", {Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767), Key(SDLK_w, true)}, {0, 1}},
  };
  for (const StickCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new stick for each case, since held keys and the last axis value stay in it.
    DeviceStick stick;
    for (const SDL_Event& event : c.events) stick.Handle(event);
    EXPECT_NEAR(stick.Tilt().x, c.tilt.x, 1e-3f);
    EXPECT_NEAR(stick.Tilt().y, c.tilt.y, 1e-3f);
  }
}

TEST(DeviceStickTest, ReleaseLetsEverythingGo) {
  DeviceStick stick;
  stick.Handle(Key(SDLK_d, true));
  // Keys hide the stick, so both are held: clearing just the keys would uncover (0, -1), clearing
  // just the stick would leave (1, 0).
  stick.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767));
  stick.Release();
  EXPECT_EQ(stick.Tilt(), engine::Vector2(0.0f));
}

}  // namespace
}  // namespace desktop
