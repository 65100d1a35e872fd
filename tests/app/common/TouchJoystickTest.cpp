/*
 * Steers the shipped player with the joystick and checks both the input it produces and the walk
 * that follows. World directions go into Steer along with the main camera, a world step lets the
 * player's input take them in, and the result is read from the player. Steering therefore has to
 * come before the step of the same frame. The last test compares such drags with a device stick
 * pushed the same way.
 */
#include "app/common/TouchJoystick.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/common/WorldBootstrap.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerInput.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Vector3;

// The shipped player and camera rig on the range: what the joystick's drags mean to the game.
class TouchJoystickTest : public ::testing::Test {
 protected:
  // The bootstrap is built from the data folder's path, so the folder must stay declared before
  // it. The game manager is cleared before the scene opens, so the scene's objects start from
  // fresh state.
  TouchJoystickTest() : bootstrap({DUSTLINE_CONTENT_ROOT, data.Path(), 3}) {
    GameManager::Reset();
    EXPECT_TRUE(bootstrap.OpenScene(*bootstrap.FindScene("player_range"), 1.0f / 60.0f));
  }
  ~TouchJoystickTest() override { GameManager::Reset(); }

  // The joystick vector the player's input reads after steering toward `direction` for a few frames.
  Vector3 AxisFor(const Vector3& direction) {
    engine::World& world = bootstrap.World();
    engine::Input& input = engine::Input::Of(world);
    const engine::Camera& camera = *engine::Camera::Main(world);
    PlayerInput& player = *PlayerBehaviour::Instance()->GetComponent<PlayerInput>();
    Vector3 axis(0.0f);
    for (int frame = 0; frame < 3; ++frame) {
      joystick.Steer(input, camera, direction);
      world.Step(1.0f / 60.0f);
      // The axis is taken only on frames that report a touch, and the last such value wins. If no
      // frame does, it stays zero and the caller's length check fails.
      if (player.GetTouchInput()) axis = player.GetAxis();
    }
    return axis;
  }

  // How far the player walks in half a second once under way, steered by a finger or by a device's
  // stick (a finger's first frame only sets the joystick's centre).
  Vector3 WalkFor(const Vector3& direction, bool byStick) {
    engine::World& world = bootstrap.World();
    engine::Input& input = engine::Input::Of(world);
    // Height is dropped and the length made 1, so the stick is pushed fully whatever the input:
    // (-1, 0, -1) becomes about (-0.71, 0, -0.71).
    const Vector3 flat = engine::Normalize(Vector3(direction.x, 0.0f, direction.z));
    Vector3 start(0.0f);
    for (int frame = 0; frame < 40; ++frame) {
      // Ten frames of run-up are left out. Frames 10 to 39 are then measured, 30 steps of 1/60 s.
      if (frame == 10) start = PlayerBehaviour::Instance()->transform().Position();
      if (byStick) {
        input.SetStick({flat.x, flat.z});
      } else {
        joystick.Steer(input, *engine::Camera::Main(world), direction);
      }
      world.Step(1.0f / 60.0f);
    }
    const Vector3 walked = PlayerBehaviour::Instance()->transform().Position() - start;
    // Both ways of steering are let go, whichever was in use, and half a second passes so the next
    // walk does not begin with this one's speed or input.
    input.SetStick({0.0f, 0.0f});
    joystick.Lift(input);
    for (int frame = 0; frame < 30; ++frame) world.Step(1.0f / 60.0f);
    return walked;
  }

  engine::testing::TempFolder data;
  app::WorldBootstrap bootstrap;
  app::TouchJoystick joystick;
};

TEST_F(TouchJoystickTest, AWalkDirectionBecomesAFullSpeedJoystickAlongIt) {
  // The last direction points mostly upward. The expected angle uses only x and z, so the height
  // must have no effect.
  for (const Vector3& walk : {Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(-1, 0, -1), Vector3(0.3f, 5.0f, -1)}) {
    SCOPED_TRACE(::testing::Message() << walk.x << ", " << walk.z);
    const Vector3 axis = AxisFor(walk);
    // The game walks along (axis.x, 0, axis.y).
    const float angle = std::atan2(axis.y, axis.x) - std::atan2(walk.z, walk.x);
    // The remainder folds the difference into half a turn either way, so two angles on opposite
    // sides of the wrap, 3.14 and -3.14, count as nearly equal and not as 6.28 apart.
    EXPECT_NEAR(std::remainder(angle, 2.0f * 3.14159265f), 0.0f, 0.02f);
    EXPECT_NEAR(engine::Magnitude(axis), 1.0f, 1e-3f);
  }
}

TEST_F(TouchJoystickTest, NoDirectionLiftsTheFinger) {
  AxisFor(Vector3(0, 0, 1));
  ASSERT_TRUE(joystick.Held());
  joystick.Steer(engine::Input::Of(bootstrap.World()), *engine::Camera::Main(bootstrap.World()), Vector3(0.0f));
  // The lift reaches the player's input only through a world step, so the check on it has to wait
  // for one.
  bootstrap.World().Step(1.0f / 60.0f);
  EXPECT_FALSE(joystick.Held());
  EXPECT_FALSE(PlayerBehaviour::Instance()->GetComponent<PlayerInput>()->GetTouchInput());
}

TEST_F(TouchJoystickTest, ADeviceStickWalksThePlayerAsAFullDragDoes) {
  for (const Vector3& walk : {Vector3(1, 0, 0), Vector3(-1, 0, -1), Vector3(0, 0, 1)}) {
    SCOPED_TRACE(::testing::Message() << walk.x << ", " << walk.z);
    const Vector3 dragged = WalkFor(walk, false);
    const Vector3 tilted = WalkFor(walk, true);
    // Without this, two walks that never moved would agree perfectly. The tolerance below is 2% of
    // the distance: 0.06 for a walk of 3.
    ASSERT_GT(engine::Magnitude(dragged), 1.0f);
    EXPECT_NEAR(engine::Distance(dragged, tilted), 0.0f, 0.02f * engine::Magnitude(dragged));
  }
}

}  // namespace
