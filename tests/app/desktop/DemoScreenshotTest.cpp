// The demo scene from content, played and drawn offscreen as `dustline --screenshot` does.
#include <gtest/gtest.h>

#include "app/common/IdlePlayer.h"
#include "app/common/SceneRun.h"
#include "app/common/WorldBootstrap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/desktop/OffscreenFixture.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempFolder.h"

namespace desktop::testing {
namespace {

constexpr int Width = 540;
constexpr int Height = 960;
// The demo's sand floor (#C9A66B) under the sun, at the distance of the open ground near the player.
constexpr std::array<int, 3> LitFloor{222, 190, 134};

class DemoScreenshotTest : public OffscreenFixture {
 protected:
  void SetUp() override {
    OffscreenFixture::SetUp();
    if (IsSkipped()) return;
    bootstrap = std::make_unique<app::WorldBootstrap>(app::WorldBootstrap::Options{engine::testing::ShippedContent(), data.Path(), 5});
    engine::Screen::Of(bootstrap->World()).SetSize(Width, Height);
    app::IdlePlayer player;
    const app::SceneRunReport report = app::SceneRun::Play(*bootstrap, *bootstrap->FindScene("demo"), 30, player);
    ASSERT_TRUE(report.loaded) << report.summary;
  }
  void TearDown() override {
    OffscreenFixture::TearDown();
    bootstrap.reset();
  }

  // The middle of an element's rect, from the top-left of the picture, and its rect.
  engine::Rect ScreenRectOf(const char* name) {
    engine::GameObject* object = bootstrap->World().Find(name);
    EXPECT_NE(object, nullptr) << name;
    const engine::RectTransform* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->ScreenRect() : engine::Rect{};
  }

  engine::testing::TempFolder data;
  std::unique_ptr<app::WorldBootstrap> bootstrap;
};

TEST_F(DemoScreenshotTest, ShowsTheLitFloorTheHudAndTheWorldSpaceHealthBar) {
  const Picture picture = Draw(bootstrap->World());

  // The open ground between the player and the settings card is sand, lit (grid lines aside).
  EXPECT_GT(picture.Share(0.05f, 0.62f, 0.4f, 0.72f, Near(LitFloor, 20)), 0.85f);
  EXPECT_GT(picture.Share(0.6f, 0.62f, 0.95f, 0.66f, Near(LitFloor, 20)), 0.85f);

  // The HUD's health bar, 72% full, in its own colours over the dark top bar.
  const engine::Rect health = ScreenRectOf("Health Fill");
  const auto at = [&](const engine::Rect& rect, float u) {
    return picture.At(static_cast<int>(rect.x + u * rect.width), Height - 1 - static_cast<int>(rect.y + 0.5f * rect.height));
  };
  EXPECT_TRUE(Near({92, 196, 110}, 8)(at(health, 0.3f)));
  EXPECT_FALSE(Near({92, 196, 110}, 40)(at(health, 0.9f)));

  // The roach's bar is a world-space canvas, projected where the camera sees it, 60% full.
  engine::GameObject* bar = bootstrap->World().Find("Roach Health");
  ASSERT_NE(bar, nullptr);
  const engine::Rect roach = bar->transform().GetChild(0).gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
  ASSERT_GT(roach.width, 10.0f);
  EXPECT_TRUE(Near({224, 72, 58}, 10)(at(roach, 0.3f)));
  EXPECT_FALSE(Near({224, 72, 58}, 40)(at(roach, 0.85f)));

  // The settings card is a dark panel across the bottom.
  EXPECT_GT(picture.Share(0.1f, 0.88f, 0.9f, 0.9f, [](const std::array<int, 3>& p) { return p[0] < 90 && p[2] < 90; }),
            0.9f);
}

TEST_F(DemoScreenshotTest, OverlaysTheNavigationMeshOnRequest) {
  const Picture plain = Draw(bootstrap->World());
  ASSERT_FALSE(bootstrap->NavigationDump().polygons.empty());
  const Picture overlaid = Draw(bootstrap->World(), &bootstrap->NavigationDump());
  const auto bluer = [](const std::array<int, 3>& p) { return p[2] > 150; };
  EXPECT_LT(plain.Share(0.05f, 0.62f, 0.4f, 0.72f, bluer), 0.05f);
  EXPECT_GT(overlaid.Share(0.05f, 0.62f, 0.4f, 0.72f, bluer), 0.8f);
}

}  // namespace
}  // namespace desktop::testing
