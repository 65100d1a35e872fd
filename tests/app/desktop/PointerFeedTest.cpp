/*
 * Feeds hand-built SDL mouse and finger events into a PointerFeed and reads the outcome back from
 * the engine's Input. Mouse events carry window points and fingers carry fractions of the window,
 * both with y down; the mapping turns them into framebuffer pixels with y up. Stepping the world
 * between events starts a new frame, so one-frame states such as PointerDown clear while held ones
 * stay.
 */
#include "app/desktop/PointerFeed.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

namespace desktop {
namespace {

using engine::Vector2;

// SDL also makes up mouse events from touches and marks them with SDL_TOUCH_MOUSEID in which; the
// default 0 stands for an ordinary mouse.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  event.button.which = which;
  return event;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// A 540 x 960 window drawn at twice its size, as on a high-DPI screen.
class PointerFeedTest : public ::testing::Test {
 protected:
  PointerFeed feed;
  PointerFeed::Mapping mapping{540, 960, 1080, 1920};
  engine::testing::TestWorld world;
  engine::Input& input = engine::Input::Of(world.world());
};

TEST_F(PointerFeedTest, AMouseDragWithTheLeftButtonIsThePointer) {
  ASSERT_TRUE(feed.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 900), mapping, input));
  EXPECT_TRUE(input.PointerDown());
  EXPECT_TRUE(input.PointerHeld());
  // x = 100 * 1080 / 540 = 200 and y = 1920 - 900 * 1920 / 960 = 120.
  EXPECT_EQ(input.PointerPosition(), Vector2(200.0f, 120.0f));  // framebuffer pixels, y up
  world.Step();

  ASSERT_TRUE(feed.Handle(MouseMotion(160, 850), mapping, input));
  EXPECT_EQ(input.PointerPosition(), Vector2(320.0f, 220.0f));
  EXPECT_TRUE(input.PointerHeld());
  EXPECT_FALSE(input.PointerDown());

  ASSERT_TRUE(feed.Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 160, 850), mapping, input));
  EXPECT_TRUE(input.PointerUp());
  EXPECT_FALSE(input.PointerHeld());
}

TEST_F(PointerFeedTest, OtherButtonsAreNotThePointer) {
  feed.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10), mapping, input);
  // SDL numbers the middle button 2 and the right one 3, while Input has right as 1 and middle as
  // 2, so a plain offset would swap them.
  EXPECT_TRUE(input.GetMouseButton(1));
  EXPECT_FALSE(input.PointerHeld());
  feed.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 10), mapping, input);
  EXPECT_TRUE(input.GetMouseButton(2));
  EXPECT_FALSE(feed.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 10, 10), mapping, input));
}

TEST_F(PointerFeedTest, TouchesComeAsTouchesAndTheirMadeUpMouseIsIgnored) {
  ASSERT_TRUE(feed.Handle(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f), mapping, input));
  // This is the same point as the finger, (135 * 2, 1920 - 720 * 2) = (270, 480), so the position
  // could not show a doubled press; the return value and mouse button 0 do.
  EXPECT_FALSE(feed.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 135, 720, SDL_TOUCH_MOUSEID), mapping, input));
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Began);
  EXPECT_EQ(input.PointerPosition(), Vector2(270.0f, 480.0f));
  EXPECT_FALSE(input.GetMouseButton(0));
  world.Step();

  feed.Handle(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), mapping, input);
  EXPECT_EQ(input.PointerPosition(), Vector2(540.0f, 960.0f));
  EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Moved);
  feed.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), mapping, input);
  EXPECT_TRUE(input.PointerUp());
}

TEST_F(PointerFeedTest, LosingTheWindowLetsGoOfHeldButtons) {
  feed.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), mapping, input);
  // Puts the press in an earlier frame, so the PointerUp below comes from ReleaseButtons alone; no
  // SDL button-up is sent.
  world.Step();
  feed.ReleaseButtons(input);
  EXPECT_TRUE(input.PointerUp());
  EXPECT_FALSE(input.PointerHeld());
}

}  // namespace
}  // namespace desktop
