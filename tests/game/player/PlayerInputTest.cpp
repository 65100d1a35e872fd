// The floating joystick, measured from pointer positions on a real camera's touch plane.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/player/PlayerInput.h"
#include "tests/support/GameContentFixture.h"
#include "game/GameTypes.h"

using engine::Vector3;

namespace {

// A camera pitched 60 degrees down like the game's rig, and a joystick with a dead zone of 0.5 m,
// sensitivity 1.5 and a constant band length of 0.4, measured 5 m in front of the camera.
class PlayerInputTest : public ::testing::Test {
 protected:
  PlayerInputTest() {
    engine::GameObject& eye = content.world.Create("camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPositionAndRotation({0, 14, -8}, engine::Euler(60, 0, 0));
    camera = &eye.AddComponent<engine::Camera>();
    // The 5 m distance here has to match the 5.0f that Pointer and screenOf use. If the two
    // differed, every drag would reach the joystick scaled by their ratio and no expected axis
    // below would hold.
    content.Write("templates/joystick.json", R"({"name": "Joystick", "components": [
      {"type": "PlayerInput", "_distanceFromCamera": 5, "_sensitivity": 1.5, "_deadZone": 0.5, "_minSpeed": 0.4}]})");
    input = content.assets->LoadTemplate("templates/joystick.json").Instantiate(content.world.world())
                ->GetComponent<PlayerInput>();
  }

  // Puts the primary pointer on the screen point that shows this offset on the touch plane
  // (camera right, camera up), pressed or not.
  void Pointer(float right, float up, bool held = true) {
    const engine::Transform& eye = camera->transform();
    // Works backwards from metres to pixels: the offset is laid out on the plane facing the
    // camera, then projected, so tests can state drags in metres while the input receives ordinary
    // screen positions.
    const Vector3 onPlane = eye.Position() + eye.Forward() * 5.0f + eye.Right() * right + eye.Up() * up;
    const Vector3 screen = camera->WorldToScreenPoint(onPlane);
    engine::Input& pointer = engine::Input::Of(content.world.world());
    // The position is set before the button, so a new press goes down at the new point rather than
    // at the pointer's previous one.
    pointer.SetMousePosition({screen.x, screen.y});
    pointer.SetMouseButton(0, held);
  }

  // One frame of the joystick as the player reads it.
  Vector3 Read() { return input->GetTouchInput() ? input->GetAxis() : Vector3{-9, -9, -9}; }

  engine::testing::GameContentFixture content{RegisterGameTypes};
  engine::Camera* camera = nullptr;
  PlayerInput* input = nullptr;
};

// The tolerance absorbs rounding from the trip through screen space. Read returns -9 in each
// component when there is no touch, so a lost touch fails here even where a zero axis is expected.
void ExpectAxis(const Vector3& actual, const Vector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 2e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 2e-3f) << what;
  EXPECT_EQ(actual.z, 0.0f) << what;
}

TEST_F(PlayerInputTest, TheJoystickHasAStillBandAConstantBandAndAProportionalBandCappedAtOne) {
  struct Drag {
    float right;
    float up;  // from the centre, metres on the touch plane
    Vector3 axis;
    const char* what;
  };
  // One continuous press, so the order of the rows matters: 0.01 gives zero before the drag has
  // left the still band, but 0.4 after it. The diagonal is 0.424 m long, under the dead zone, so
  // its length becomes 0.4, or 0.2828 on each side. The next row is 0.6 m long, and 0.6 times 1.5
  // gives 0.9.
  const Drag drags[] = {
      {0.0f, 0.0f, {0, 0, 0}, "the press sets the centre"},
      {0.03f, 0.0f, {0, 0, 0}, "still below 0.05"},
      {0.0f, -0.049f, {0, 0, 0}, "still below 0.05"},
      {0.06f, 0.0f, {0.4f, 0, 0}, "the drag has left the still band: constant length"},
      {0.01f, 0.0f, {0.4f, 0, 0}, "back inside 0.05 it keeps moving"},
      {0.0f, 0.3f, {0, 0.4f, 0}, "up the screen"},
      {0.3f, 0.3f, {0.2828f, 0.2828f, 0}, "a diagonal drag stays diagonal under the pitched camera"},
      {0.48f, -0.36f, {0.72f, -0.54f, 0}, "from the dead zone on: drag times sensitivity"},
      {0.8f, 0.6f, {0.8f, 0.6f, 0}, "capped at length 1"},
      {-3.0f, 0.0f, {-1.0f, 0, 0}, "capped at length 1"},
  };
  // The centre is away from the middle of the plane, so an axis measured from the middle instead
  // of from the press would fail.
  const float centreRight = 0.7f;
  const float centreUp = -1.2f;
  for (const Drag& drag : drags) {
    Pointer(centreRight + drag.right, centreUp + drag.up);
    ExpectAxis(Read(), drag.axis, drag.what);
  }

  Pointer(0, 0, false);
  EXPECT_FALSE(input->GetTouchInput()) << "released";
  Pointer(-2.0f, 1.0f);
  ExpectAxis(Read(), {0, 0, 0}, "the next press sets a new centre wherever it lands");
  Pointer(-2.0f + 0.03f, 1.0f);
  ExpectAxis(Read(), {0, 0, 0}, "and the still band starts over");
  // This point is 0.4 m left of the first centre and 2.2 m above it, so a centre kept from the
  // first press would give an axis pointing mostly up. From the new one, 2.3 times 1.5 is capped
  // at 1.
  Pointer(-2.0f + 2.3f, 1.0f);
  ExpectAxis(Read(), {1, 0, 0}, "2.3 m from the new centre");
}

TEST_F(PlayerInputTest, APressInTheMiddleOfTheScreenIsACentreToo) {
  // Level, so the middle of the screen is exactly the plane's centre point.
  camera->transform().SetRotation(engine::QuaternionIdentity);
  engine::Input::Of(content.world.world()).SetMousePosition({540, 960});
  engine::Input::Of(content.world.world()).SetMouseButton(0, true);
  // The touch position is exactly zero here. If zero were taken to mean that no centre is set, the
  // move to 0.2 would become the centre and read as no drag.
  ASSERT_EQ(input->GetTouchPosition(), Vector3(0.0f));
  ExpectAxis(Read(), {0, 0, 0}, "the press");
  Pointer(0.2f, 0);
  ExpectAxis(Read(), {0.4f, 0, 0}, "measured from the middle, not from the first move");
}

TEST_F(PlayerInputTest, SwitchedOffInputHoldsNothingAndForgetsTheCentre) {
  Pointer(1, 1);
  ExpectAxis(Read(), {0, 0, 0}, "the press");
  input->DisableInput();
  EXPECT_FALSE(input->CanProcessInput());
  EXPECT_FALSE(input->GetTouchInput());
  input->EnableInput();
  // The button was never released, so switching the input off is what ended the drag. Measured
  // from the old centre, these 0.2 m would give 0.4.
  Pointer(1.2f, 1);
  ExpectAxis(Read(), {0, 0, 0}, "a new centre where the pointer is now");
}

TEST_F(PlayerInputTest, APressAndAFastDragWithinOneFrameKeepTheDragsDirection) {
  const auto screenOf = [&](float right, float up) {
    const engine::Transform& eye = camera->transform();
    const Vector3 screen = camera->WorldToScreenPoint(eye.Position() + eye.Forward() * 5.0f + eye.Right() * right + eye.Up() * up);
    return engine::Vector2(screen.x, screen.y);
  };
  struct Press {
    bool touch;
    const char* what;
  };
  for (const Press press : {Press{true, "a finger"}, Press{false, "the mouse"}}) {
    engine::Input& pointer = engine::Input::Of(content.world.world());
    if (press.touch) {
      // No frame is stepped between going down and moving. A centre taken from the latest position
      // would lose the 0.3 m drag and read zero.
      pointer.BeginTouch(0, screenOf(0.5f, 0.5f));
      pointer.MoveTouch(0, screenOf(0.5f, 0.8f));
    } else {
      pointer.SetMousePosition(screenOf(0.5f, 0.5f));
      pointer.SetMouseButton(0, true);
      pointer.SetMousePosition(screenOf(0.5f, 0.8f));
    }
    ExpectAxis(Read(), {0, 0.4f, 0}, press.what);
    EXPECT_NEAR(input->CentreScreenPoint().y, screenOf(0.5f, 0.5f).y, 0.01f) << press.what << ": centred where it went down";
    if (press.touch) pointer.EndTouch(0, screenOf(0.5f, 0.8f));
    pointer.SetMouseButton(0, false);
    // The frame after the release ends this press, so the mouse pass starts without a centre left
    // by the finger.
    content.world.Step();
    EXPECT_FALSE(input->GetTouchInput()) << press.what;
  }
}

}  // namespace
