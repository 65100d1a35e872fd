// The first desert level after 25 s of the scripted player, drawn offscreen as
// `dustline --screenshot FILE --scene desert_1 --player scripted` draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/common/SceneRun.h"
#include "app/common/ScriptedPlayer.h"
#include "app/common/WorldBootstrap.h"
#include "engine/render/Camera.h"
#include "game/actors/EntityStats.h"
#include "game/enemies/MomBehaviour.h"
#include "game/enemies/RoachBehaviour.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerBehaviour.h"
#include "tests/app/desktop/OffscreenFixture.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempFolder.h"

namespace desktop::testing {
namespace {

constexpr int Width = 540;
constexpr int Height = 960;
// 1500 frames, at the same 60 a second that the tests use for their own steps.
constexpr int Frames = 25 * 60;

using Pixel = std::array<int, 3>;

// Bright and clearly warmer than blue: (222, 190, 134) passes, since 222 is above 134 + 30. A
// neutral grey fails at any brightness.
bool Sand(const Pixel& p) { return p[0] > 150 && p[1] > 120 && p[2] > 70 && p[0] > p[2] + 30; }
bool PlayerBlue(const Pixel& p) { return p[2] > p[0] + 30; }
// Red must stay below 130 here and above 150 for sand, so no pixel can count as both.
bool RoachBrown(const Pixel& p) { return p[0] < 130 && p[0] > p[2] + 10 && p[1] < 110; }

// The level is played anew for each test, so what one test does to its roaches cannot reach
// another.
class DesertScreenshotTest : public OffscreenFixture {
 protected:
  void SetUp() override {
    OffscreenFixture::SetUp();
    // A skip in the base set-up only returns from that function. Without this check the long run
    // would still be played.
    if (IsSkipped()) return;
    GameManager::Reset();
    bootstrap = std::make_unique<app::WorldBootstrap>(
        app::WorldBootstrap::Options{engine::testing::ShippedContent(), data.Path(), 1});
    // Set before the run, so play and drawing share the size that SeenAt divides by.
    engine::Screen::Of(bootstrap->World()).SetSize(Width, Height);
    app::ScriptedPlayer player;
    const app::SceneRunReport report = app::SceneRun::Play(*bootstrap, *bootstrap->FindScene("desert_1"), Frames, player);
    ASSERT_TRUE(report.loaded) << report.summary;
  }
  // The base is torn down while the world still exists, then the world goes, and the game manager
  // is cleared last, when no object of the level is left to use it. After a skipped set-up there
  // is no world, and resetting the empty pointer does nothing.
  void TearDown() override {
    OffscreenFixture::TearDown();
    bootstrap.reset();
    GameManager::Reset();
  }

  // Whether some pixel within 12 px of where the camera shows `world` passes.
  bool SeenAt(const Picture& picture, const engine::Vector3& world, bool (*passes)(const Pixel&)) const {
    const engine::Vector3 screen = engine::Camera::Main(bootstrap->World())->WorldToScreenPoint(world);
    const float x = screen.x / Width;
    // Screen points count up from the bottom, picture shares down from the top. A point at (270,
    // 240) becomes x 0.5 and y 0.75.
    const float y = 1.0f - screen.y / Height;
    const float reach = 12.0f / Height;
    return picture.Share(x - reach, y - reach, x + reach, y + reach, passes) > 0.0f;
  }

  engine::testing::TempFolder data;
  std::unique_ptr<app::WorldBootstrap> bootstrap;
};

TEST_F(DesertScreenshotTest, ShowsTheHudTheCanyonFloorThePlayerAndTheRoachesItFights) {
  const Picture picture = Draw(bootstrap->World());
  // The top tenth is left out because the HUD covers part of it.
  EXPECT_GT(picture.Share(0.0f, 0.1f, 1.0f, 1.0f, Sand), 0.4f) << "the canyon floor fills the view";
  // The HUD's dark top bar with the level's title in light letters.
  const auto dark = [](const Pixel& p) { return p[0] < 60 && p[1] < 60 && p[2] < 60; };
  const auto light = [](const Pixel& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  EXPECT_GT(picture.Share(0.0f, 0.0f, 0.05f, 0.06f, dark), 0.9f);
  // Letters are thin strokes, so a small share of light pixels is enough to show that a title is
  // there.
  EXPECT_GT(picture.Share(0.2f, 0.01f, 0.8f, 0.05f, light), 0.02f);

  const PlayerBehaviour* player = PlayerBehaviour::Instance();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(SeenAt(picture, player->transform().Position() + engine::Vector3(0, 0.9f, 0), PlayerBlue));

  std::vector<RoachBehaviour*> roaches;
  bootstrap->World().FindObjectsOfType(roaches);
  int seen = 0;
  const engine::Camera& camera = *engine::Camera::Main(bootstrap->World());
  for (const RoachBehaviour* roach : roaches) {
    const engine::Vector3 at = roach->transform().Position() + engine::Vector3(0, 0.2f, 0);
    const engine::Vector3 viewport = camera.WorldToViewportPoint(at);
    // The depth must be positive, since a point behind the camera can still project inside the
    // frame. The 5% margin keeps out roaches cut off by the edge.
    const bool inView = viewport.z > 0 && viewport.x > 0.05f && viewport.x < 0.95f && viewport.y > 0.05f && viewport.y < 0.95f;
    // Adds 1 or 0, and the picture is searched only for roaches in view.
    seen += inView && SeenAt(picture, at, RoachBrown);
  }
  EXPECT_GE(seen, 1) << "at least one roach in the fight is drawn";
}

TEST_F(DesertScreenshotTest, ShowsThePlayersHealthAStruckRoachsBarAndATrackerForTheMotherOffScreen) {
  const auto healthGreen = [](const Pixel& p) { return p[1] > 170 && p[0] < 130 && p[2] < 150; };
  const auto hudRed = [](const Pixel& p) { return p[0] > 170 && p[1] < 120 && p[2] < 120; };
  const auto white = [](const Pixel& p) { return p[0] > 225 && p[1] > 225 && p[2] > 225; };
  engine::World& world = bootstrap->World();
  const engine::Camera& camera = *engine::Camera::Main(world);

  std::vector<RoachBehaviour*> roaches;
  world.FindObjectsOfType(roaches);
  RoachBehaviour* struck = nullptr;
  for (RoachBehaviour* roach : roaches) {
    const engine::Vector3 viewport = camera.WorldToViewportPoint(roach->transform().Position());
    // The height limit of 0.7 leaves room above the roach, because its bar is looked for 1.5 units
    // higher.
    const bool inView = viewport.z > 0 && viewport.x > 0.2f && viewport.x < 0.8f && viewport.y > 0.2f && viewport.y < 0.7f;
    // The mother also counts as a roach, so she is ruled out here and handled on her own below. Of
    // several matches the last one is kept.
    if (inView && !roach->Stats()->IsDead() && !dynamic_cast<MomBehaviour*>(roach)) struck = roach;
  }
  ASSERT_NE(struck, nullptr) << "a roach in the middle of the view";
  struck->Stats()->TakeDamage(AttackInfo(1.0f, nullptr, false));
  // The damage needs a world step before drawing, so the bar has a frame in which to react.
  bootstrap->World().Step(1.0f / 60.0f);
  Picture picture = Draw(world);
  // The player's health, top left: a dark panel filled green as far as the health goes.
  const auto panel = [&](const Pixel& p) { return healthGreen(p) || (p[0] < 60 && p[1] < 60 && p[2] < 60); };
  EXPECT_GT(picture.Share(0.05f, 0.085f, 0.4f, 0.11f, panel), 0.8f) << "the player's health panel";
  EXPECT_GT(picture.Share(0.05f, 0.085f, 0.4f, 0.11f, healthGreen), 0.05f) << "its green fill";
  EXPECT_TRUE(SeenAt(picture, struck->transform().Position() + engine::Vector3(0, 1.5f, 0), hudRed))
      << "the struck roach's bar over it";

  MomBehaviour* mother = world.FindObjectOfType<MomBehaviour>(true);
  ASSERT_NE(mother, nullptr);
  // She may have died or be inactive after the run, so she is revived and switched on before the
  // tracker is looked for.
  if (mother->Stats()->IsDead()) mother->Stats()->ResetHealth();
  mother->gameObject().SetActive(true);
  const engine::Vector3 aside = PlayerBehaviour::Instance()->transform().Position() + engine::Vector3(14, 0, 0);
  for (int frame = 0; frame < 30; ++frame) {
    // Put back before every step, so her own movement cannot carry her into view during the half
    // second given to the tracker.
    mother->TeleportTo(aside);
    bootstrap->World().Step(1.0f / 60.0f);
  }
  picture = Draw(world);
  const engine::Vector3 screen = camera.WorldToScreenPoint(mother->transform().Position());
  // The rest of the test means something only if she is really outside the picture on this side.
  ASSERT_GT(screen.x, Width) << "the mother is off the right of the screen";
  // The tracker is expected at her height but held 60 px inside the edges. With her at 1000 px up,
  // the clamp gives 900 and y becomes 0.0625. The x below is 1 - 60/540, about 0.89.
  const float y = 1.0f - std::clamp(screen.y, 60.0f, Height - 60.0f) / Height;
  const float x = 1.0f - 60.0f / Width;
  const float reach = 40.0f / Height;
  EXPECT_GT(picture.Share(x - 0.08f, y - reach, x + 0.08f, y + reach, hudRed), 0.1f) << "a red tracker at the right edge";
  // A much smaller box around the same centre, since the icon fills only the middle of the red
  // marker.
  EXPECT_GT(picture.Share(x - 0.03f, y - 0.012f, x + 0.03f, y + 0.012f, white), 0.2f) << "with the mother's icon in it";
  EXPECT_LT(picture.Share(0.0f, y - reach, 0.15f, y + reach, hudRed), 0.02f) << "and none at the left edge";
}

}  // namespace
}  // namespace desktop::testing
