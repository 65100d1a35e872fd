// Rect transforms: anchors, pivot, position and size inside the parent, and the canvas scale.
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

class LayoutTest : public testing::UiFixture {};

TEST_F(LayoutTest, RectsFollowAnchorsPivotPositionAndSize) {
  // A 400 x 200 parent whose bottom-left corner is at (100, 300).
  GameObject& parent = world.Create("Panel", &canvas.transform());
  Place(parent, {300.0f, 400.0f}, {400.0f, 200.0f});
  ASSERT_EQ(parent.GetComponent<RectTransform>()->ScreenRect(), (Rect{100.0f, 300.0f, 400.0f, 200.0f}));

  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {50.0f, 20.0f}, {275.0f, 390.0f, 50.0f, 20.0f}},
      {"top-right corner, pivot at its own corner", {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-10.0f, -10.0f},
       {50.0f, 20.0f}, {440.0f, 470.0f, 50.0f, 20.0f}},
      {"stretched with a margin", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-20.0f, -20.0f},
       {110.0f, 310.0f, 380.0f, 180.0f}},
      {"left half, full height", {0.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.5f}, {5.0f, 0.0f}, {0.0f, 0.0f},
       {105.0f, 300.0f, 200.0f, 200.0f}},
  };
  for (const Case& c : cases) {
    GameObject& child = world.Create(c.name, &parent.transform());
    RectTransform& rect = child.AddComponent<RectTransform>();
    rect.SetAnchorMin(c.anchorMin);
    rect.SetAnchorMax(c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetAnchoredPosition(c.anchoredPosition);
    rect.SetSizeDelta(c.sizeDelta);
    EXPECT_EQ(rect.ScreenRect(), c.expected) << c.name;
  }
}

TEST_F(LayoutTest, CanvasScalesToTheScreen) {
  GameObject& bar = world.Create("Bar", &canvas.transform());
  RectTransform& rect = bar.AddComponent<RectTransform>();
  rect.SetAnchorMin({0.0f, 1.0f});  // across the top, 100 units high
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetPivot({0.5f, 1.0f});
  rect.SetSizeDelta({0.0f, 100.0f});

  struct Case {
    int width, height;
    float match;
    Rect expected;
  };
  const Case cases[] = {
      {1080, 1920, 0.5f, {0.0f, 1820.0f, 1080.0f, 100.0f}},
      {540, 960, 0.5f, {0.0f, 910.0f, 540.0f, 50.0f}},  // half size in both: half scale
      {1080, 2400, 0.0f, {0.0f, 2300.0f, 1080.0f, 100.0f}},  // a taller phone, matching width
      {1080, 2400, 1.0f, {0.0f, 2275.0f, 1080.0f, 125.0f}},  // ... or height
  };
  for (const Case& c : cases) {
    Screen::Of(world.world()).SetSize(c.width, c.height);
    canvas.SetMatchWidthOrHeight(c.match);
    const Rect r = rect.ScreenRect();
    EXPECT_NEAR(r.x, c.expected.x, 0.01f) << c.width << "x" << c.height << " match " << c.match;
    EXPECT_NEAR(r.y, c.expected.y, 0.01f);
    EXPECT_NEAR(r.width, c.expected.width, 0.01f);
    EXPECT_NEAR(r.height, c.expected.height, 0.01f);
  }
}

TEST_F(LayoutTest, WorldSpaceCanvasProjectsThroughTheMainCamera) {
  GameObject& eye = world.Create("Main Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>().SetFieldOfView(90.0f);
  // A 2 x 1 m health bar 10 m ahead: 200 x 100 units at 0.01 m each.
  GameObject& bar = world.Create("Health Bar");
  bar.transform().SetPosition({0.0f, 0.0f, 10.0f});
  bar.transform().SetLocalScale(Vector3{0.01f});
  bar.AddComponent<Canvas>().SetRenderMode(CanvasRenderMode::WorldSpace);
  bar.AddComponent<RectTransform>().SetSizeDelta({200.0f, 100.0f});
  GameObject& fill = world.Create("Fill", &bar.transform());
  RectTransform& rect = fill.AddComponent<RectTransform>();
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});

  // At 10 m the screen is 20 m high and 11.25 m wide: 96 and 96 pixels per metre.
  const Rect r = rect.ScreenRect();
  EXPECT_NEAR(r.x, 540.0f - 96.0f, 0.05f);
  EXPECT_NEAR(r.y, 960.0f - 48.0f, 0.05f);
  EXPECT_NEAR(r.width, 192.0f, 0.05f);
  EXPECT_NEAR(r.height, 96.0f, 0.05f);

  bar.transform().SetPosition({0.0f, 0.0f, -10.0f});  // behind the camera: nowhere on screen
  EXPECT_EQ(rect.ScreenRect(), Rect{});
}

}  // namespace
}  // namespace engine
