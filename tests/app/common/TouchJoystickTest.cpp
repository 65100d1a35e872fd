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
      if (player.GetTouchInput()) axis = player.GetAxis();
    }
    return axis;
  }

  engine::testing::TempFolder data;
  app::WorldBootstrap bootstrap;
  app::TouchJoystick joystick;
};

TEST_F(TouchJoystickTest, AWalkDirectionBecomesAFullSpeedJoystickAlongIt) {
  for (const Vector3& walk : {Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(-1, 0, -1), Vector3(0.3f, 5.0f, -1)}) {
    SCOPED_TRACE(::testing::Message() << walk.x << ", " << walk.z);
    const Vector3 axis = AxisFor(walk);
    // The game walks along (axis.x, 0, axis.y).
    const float angle = std::atan2(axis.y, axis.x) - std::atan2(walk.z, walk.x);
    EXPECT_NEAR(std::remainder(angle, 2.0f * 3.14159265f), 0.0f, 0.02f);
    EXPECT_NEAR(engine::Magnitude(axis), 1.0f, 1e-3f);
  }
}

TEST_F(TouchJoystickTest, NoDirectionLiftsTheFinger) {
  AxisFor(Vector3(0, 0, 1));
  ASSERT_TRUE(joystick.Held());
  joystick.Steer(engine::Input::Of(bootstrap.World()), *engine::Camera::Main(bootstrap.World()), Vector3(0.0f));
  bootstrap.World().Step(1.0f / 60.0f);
  EXPECT_FALSE(joystick.Held());
  EXPECT_FALSE(PlayerBehaviour::Instance()->GetComponent<PlayerInput>()->GetTouchInput());
}

}  // namespace
