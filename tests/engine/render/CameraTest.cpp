// Projections between the world, the screen and the viewport.
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CameraTest, ProjectsOntoTheScreenAndBack) {
  testing::TestWorld world;
  GameObject& eye = world.Create("Camera");
  eye.transform().SetPosition({1.0f, 2.0f, 3.0f});
  Camera& camera = eye.AddComponent<Camera>();
  camera.SetFieldOfView(90.0f);  // at depth d the screen's top edge is d above the centre

  ExpectNear(camera.WorldToScreenPoint({1.0f, 2.0f, 13.0f}), {540.0f, 960.0f, 10.0f});
  ExpectNear(camera.WorldToScreenPoint({1.0f, 12.0f, 13.0f}), {540.0f, 1920.0f, 10.0f});
  ExpectNear(camera.WorldToViewportPoint({1.0f - 5.625f, 2.0f - 10.0f, 13.0f}), {0.0f, 0.0f, 10.0f});
  // Behind the camera the depth is negative and the point comes out mirrored.
  ExpectNear(camera.WorldToViewportPoint({1.0f, 12.0f, -7.0f}), {0.5f, 0.0f, -10.0f});

  const Vector3 screen{200.0f, 1500.0f, 7.0f};
  ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen)), screen, 1e-2f);

  const Ray centre = camera.ScreenPointToRay({540.0f, 960.0f, 0.0f});
  ExpectNear(centre.origin, {1.0f, 2.0f, 3.3f});  // on the near plane
  ExpectNear(centre.direction, {0.0f, 0.0f, 1.0f});
  const Ray corner = camera.ScreenPointToRay({1080.0f, 1920.0f, 0.0f});
  ExpectNear(corner.direction, Normalize({0.5625f, 1.0f, 1.0f}));

  // The front end's screen size changes the aspect and so the projection.
  Screen::Of(world.world()).SetSize(1920, 1080);
  ExpectNear(camera.WorldToScreenPoint({1.0f, 12.0f, 13.0f}), {960.0f, 1080.0f, 10.0f});
  ExpectNear(camera.ViewportToScreenPoint({0.5f, 0.25f, 1.0f}), {960.0f, 270.0f, 1.0f});
}

}  // namespace
}  // namespace engine
