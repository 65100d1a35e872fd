// The canvases drawn over the 3D view: images with their fills, texts, the selectables' own looks
// and press feedback, and world-space canvases projected by the camera.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/app/desktop/OffscreenFixture.h"
#include "tests/support/TestWorld.h"

namespace desktop::testing {
namespace {

using engine::Color;
using engine::Image;
using engine::Vector2;

constexpr int Size = 200;
constexpr std::array<int, 3> Sky{158, 184, 209};
constexpr std::array<int, 3> Magenta{255, 0, 255};
constexpr Color MagentaColor{1.0f, 0.0f, 1.0f, 1.0f};

// A screen-space canvas of one unit per pixel over a 200 x 200 screen, with no camera (the view
// behind it is sky).
class UiPainterTest : public OffscreenFixture {
 protected:
  UiPainterTest() {
    engine::Screen::Of(world.world()).SetSize(Size, Size);
    engine::RenderSystem::Of(world.world());
    engine::EventSystem::Of(world.world());
    engine::Input::Of(world.world());
    canvas = &world.Create("Canvas").AddComponent<engine::Canvas>();
    canvas->SetReferenceResolution({Size, Size});
  }

  // An element by its centre and size in pixels from the bottom-left.
  engine::GameObject& Element(const char* name, Vector2 centre, Vector2 size, engine::Transform* parent = nullptr) {
    engine::GameObject& object = world.Create(name, parent ? parent : &canvas->transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({0.0f, 0.0f});
    rect.SetAnchoredPosition(centre);
    rect.SetSizeDelta(size);
    return object;
  }
  Image& MagentaImage(const char* name, Vector2 centre, Vector2 size) {
    Image& image = Element(name, centre, size).AddComponent<Image>();
    image.SetColor(MagentaColor);
    return image;
  }

  Picture Frame() {
    world.Step();
    return Draw(world.world());
  }

  engine::testing::TestWorld world;
  engine::Canvas* canvas = nullptr;
};

// A point given in pixels from the bottom-left, as fractions of the picture from the top-left.
std::array<int, 3> At(const Picture& p, float x, float y) { return p.At(static_cast<int>(x), Size - 1 - static_cast<int>(y)); }

TEST_F(UiPainterTest, FilledImagesShowTheirPart) {
  Image& horizontal = MagentaImage("Health", {50.0f, 150.0f}, {80.0f, 20.0f});
  horizontal.SetType(engine::ImageType::Filled);
  horizontal.SetFillMethod(engine::FillMethod::Horizontal);
  horizontal.SetFillAmount(0.5f);
  Image& fromRight = MagentaImage("Stamina", {150.0f, 150.0f}, {80.0f, 20.0f});
  fromRight.SetType(engine::ImageType::Filled);
  fromRight.SetFillMethod(engine::FillMethod::Horizontal);
  fromRight.SetFillOrigin(1);
  fromRight.SetFillAmount(0.25f);
  // A quarter turn clockwise from the top: the top-right quarter of the square.
  Image& radial = MagentaImage("Cooldown", {60.0f, 60.0f}, {80.0f, 80.0f});
  radial.SetType(engine::ImageType::Filled);
  radial.SetFillMethod(engine::FillMethod::Radial360);
  radial.SetFillOrigin(2);
  radial.SetFillAmount(0.25f);
  Image& disc = MagentaImage("Knob", {150.0f, 60.0f}, {60.0f, 60.0f});
  disc.SetSprite("Knob");

  const Picture p = Frame();
  EXPECT_TRUE(Near(Magenta, 4)(At(p, 20.0f, 150.0f)));
  EXPECT_TRUE(Near(Sky, 4)(At(p, 80.0f, 150.0f)));
  EXPECT_TRUE(Near(Magenta, 4)(At(p, 185.0f, 150.0f)));
  EXPECT_TRUE(Near(Sky, 4)(At(p, 150.0f, 150.0f)));
  EXPECT_TRUE(Near(Magenta, 4)(At(p, 80.0f, 80.0f)));
  EXPECT_TRUE(Near(Sky, 4)(At(p, 40.0f, 80.0f)));
  EXPECT_TRUE(Near(Sky, 4)(At(p, 80.0f, 40.0f)));
  EXPECT_TRUE(Near(Sky, 4)(At(p, 40.0f, 40.0f)));
  EXPECT_TRUE(Near(Magenta, 4)(At(p, 150.0f, 60.0f)));
  EXPECT_TRUE(Near(Sky, 4)(At(p, 124.0f, 34.0f)));  // the disc's square corner
}

TEST_F(UiPainterTest, TextsAreDrawnInsideTheirRects) {
  auto& text = Element("Title", {100.0f, 100.0f}, {180.0f, 60.0f}).AddComponent<engine::Text>();
  text.SetText("DUSTLINE");
  text.SetFontSize(40);
  text.SetAlignment(engine::TextAnchor::MiddleCenter);
  text.SetColor(MagentaColor);
  const Picture p = Frame();
  const auto magenta = Near(Magenta, 60);
  EXPECT_GT(p.Share(0.1f, 0.4f, 0.9f, 0.6f, magenta), 0.1f);
  EXPECT_EQ(p.Share(0.0f, 0.0f, 1.0f, 0.3f, magenta), 0.0f);
  EXPECT_EQ(p.Share(0.0f, 0.7f, 1.0f, 1.0f, magenta), 0.0f);
}

TEST_F(UiPainterTest, ChildrenAreDrawnOverParentsAndHigherCanvasesOverLower) {
  engine::GameObject& panel = Element("Panel", {100.0f, 100.0f}, {100.0f, 100.0f});
  panel.AddComponent<Image>().SetColor({0.0f, 0.0f, 1.0f, 1.0f});
  Element("Badge", {50.0f, 50.0f}, {40.0f, 40.0f}, &panel.transform()).AddComponent<Image>().SetColor(MagentaColor);
  auto& overlay = world.Create("Overlay").AddComponent<engine::Canvas>();
  overlay.SetReferenceResolution({Size, Size});
  overlay.SetSortingOrder(5);
  engine::GameObject& curtain = world.Create("Curtain", &overlay.transform());
  auto& rect = curtain.AddComponent<engine::RectTransform>();
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({0.0f, 0.0f});
  rect.SetAnchoredPosition({30.0f, 100.0f});
  rect.SetSizeDelta({60.0f, 200.0f});
  curtain.AddComponent<Image>().SetColor({0.0f, 1.0f, 0.0f, 1.0f});

  const Picture p = Frame();
  EXPECT_TRUE(Near(Magenta, 4)(At(p, 100.0f, 100.0f)));
  EXPECT_TRUE(Near({0, 0, 255}, 4)(At(p, 130.0f, 130.0f)));
  EXPECT_TRUE(Near({0, 255, 0}, 4)(At(p, 55.0f, 100.0f)));  // the overlay covers the panel's left edge
}

TEST_F(UiPainterTest, SelectablesShowTheirStateAndPresses) {
  Image& plate = MagentaImage("Button", {50.0f, 150.0f}, {80.0f, 60.0f});
  auto& button = plate.gameObject().AddComponent<engine::Button>();
  Image& greyed = MagentaImage("Locked", {150.0f, 150.0f}, {80.0f, 60.0f});
  greyed.gameObject().AddComponent<engine::Button>().SetInteractable(false);
  auto& toggle = Element("Music", {40.0f, 50.0f}, {40.0f, 40.0f}).AddComponent<engine::Toggle>();
  auto& slider = Element("Volume", {140.0f, 50.0f}, {100.0f, 20.0f}).AddComponent<engine::Slider>();
  slider.SetValue(0.5f);

  engine::Input& input = engine::Input::Of(world.world());
  input.SetMousePosition({50.0f, 150.0f});
  input.SetMouseButton(0, true);
  const Picture pressed = Frame();
  ASSERT_TRUE(button.IsPressed());
  const std::array<int, 3> down = At(pressed, 50.0f, 150.0f);
  EXPECT_LT(down[0], 215);  // darkened while held
  EXPECT_GT(down[0], 150);
  const std::array<int, 3> locked = At(pressed, 150.0f, 150.0f);
  EXPECT_GT(locked[1], 60);  // faded toward the sky behind it
  EXPECT_LT(locked[0], 240);

  // The toggle is on by default: a filled box; the slider's fill runs to its middle.
  const auto accent = [](const std::array<int, 3>& c) { return c[2] > 200 && c[0] < 130 && c[1] > 150; };
  EXPECT_TRUE(accent(At(pressed, 30.0f, 40.0f)));
  EXPECT_TRUE(accent(At(pressed, 110.0f, 50.0f)));
  EXPECT_FALSE(accent(At(pressed, 175.0f, 50.0f)));

  input.SetMouseButton(0, false);
  toggle.SetIsOn(false);
  const Picture released = Frame();
  EXPECT_TRUE(Near(Magenta, 4)(At(released, 50.0f, 150.0f)));
  EXPECT_FALSE(accent(At(released, 30.0f, 40.0f)));
}

TEST_F(UiPainterTest, AFocusedInputFieldShowsItsTextAndCaret) {
  Element("Name", {100.0f, 100.0f}, {180.0f, 40.0f}).AddComponent<Image>().SetColor({0.0f, 0.0f, 0.0f, 1.0f});
  auto& field = world.world().Find("Name")->AddComponent<engine::InputField>();
  field.SetText("Rook");
  const auto bright = [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; };
  const Picture idle = Frame();
  EXPECT_GT(idle.Share(0.05f, 0.45f, 0.5f, 0.55f, bright), 0.02f);  // the text, at the left
  EXPECT_EQ(idle.Share(0.55f, 0.4f, 0.95f, 0.6f, bright), 0.0f);

  engine::EventSystem::Of(world.world()).SetSelected(&field);
  ASSERT_TRUE(field.IsFocused());
  const Picture focused = Frame();
  const auto accent = [](const std::array<int, 3>& c) { return c[2] > 200 && c[0] < 130; };
  EXPECT_GT(focused.Share(0.0f, 0.38f, 1.0f, 0.62f, accent), 0.01f);  // the focus outline
}

TEST_F(UiPainterTest, WorldSpaceCanvasesAreProjectedByTheMainCamera) {
  engine::GameObject& eye = world.Create("Camera");
  eye.SetTag(std::string(engine::Camera::MainCameraTag));
  eye.transform().SetPosition({0.0f, 10.0f, -10.0f});  // high above the ground grid
  eye.AddComponent<engine::Camera>();
  // A 1 m panel 2 m to the right of the view's centre, 10 m away.
  engine::GameObject& board = world.Create("Board");
  board.transform().SetPosition({2.0f, 10.0f, 0.0f});
  board.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  board.AddComponent<engine::Canvas>().SetRenderMode(engine::CanvasRenderMode::WorldSpace);
  board.AddComponent<engine::RectTransform>().SetSizeDelta({100.0f, 100.0f});
  board.AddComponent<Image>().SetColor(MagentaColor);

  const Picture p = Frame();
  // 2 m at 10 m with a 60 degree view is 0.173 of the half width right of the centre.
  const float x = 100.0f + 100.0f * 2.0f / (10.0f * std::tan(30.0f * 3.14159265f / 180.0f));
  EXPECT_TRUE(Near(Magenta, 4)(At(p, x, 100.0f)));
  EXPECT_TRUE(Near(Sky, 4)(At(p, 100.0f, 100.0f)));
  EXPECT_TRUE(Near(Sky, 4)(At(p, x, 100.0f + 15.0f)));  // the panel is about 17 pixels tall
}

}  // namespace
}  // namespace desktop::testing
