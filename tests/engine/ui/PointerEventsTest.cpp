// Pointer presses reach UI elements through the event system, as a finger's would.
#include <gtest/gtest.h>

#include <deque>

#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

class PointerEventsTest : public testing::UiFixture {
 protected:
  // Counts the clicks of a button.
  int& Clicks(Button& button) {
    int& count = _clicks.emplace_back(0);
    button.OnClick.Add([&count] { ++count; });
    return count;
  }

 private:
  std::deque<int> _clicks;
};

// Two buttons overlapping in the middle band: the later sibling is drawn, and pressed, on top.
TEST_F(PointerEventsTest, PressOnOverlappingButtonsReachesTheTopOneOnly) {
  Button& lower = MakeButton("Lower", {500.0f, 500.0f}, {200.0f, 200.0f});
  Button& upper = MakeButton("Upper", {500.0f, 650.0f}, {200.0f, 200.0f});
  int& lowerClicks = Clicks(lower);
  int& upperClicks = Clicks(upper);
  const Vector2 overlap{500.0f, 575.0f};
  const Vector2 lowerOnly{500.0f, 450.0f};

  Tap(overlap);
  EXPECT_EQ(upperClicks, 1);
  EXPECT_EQ(lowerClicks, 0);
  Tap(lowerOnly);
  EXPECT_EQ(lowerClicks, 1);

  // A greyed-out button still lies on top: it swallows the press, and neither is clicked.
  upper.SetInteractable(false);
  Tap(overlap);
  Tap({500.0f, 700.0f});
  EXPECT_EQ(upperClicks, 1);
  EXPECT_EQ(lowerClicks, 1);
  lower.SetInteractable(false);
  Tap(lowerOnly);
  EXPECT_EQ(lowerClicks, 1);

  // A graphic that is no raycast target lets the press through to what lies beneath.
  upper.SetInteractable(true);
  lower.SetInteractable(true);
  upper.GetComponent<Image>()->SetRaycastTarget(false);
  Tap(overlap);
  EXPECT_EQ(lowerClicks, 2);
  EXPECT_EQ(upperClicks, 1);
}

TEST_F(PointerEventsTest, HigherCanvasesAndChildGraphicsComeFirst) {
  Button& button = MakeButton("Play", {540.0f, 960.0f}, {300.0f, 100.0f});
  int& clicks = Clicks(button);
  // The button's label sits on top of its image and catches the press for it.
  GameObject& label = world.Create("Label", &button.transform());
  Place(label, {150.0f, 50.0f}, {200.0f, 60.0f});
  label.AddComponent<Text>().SetText("PLAY");
  Tap({540.0f, 960.0f});
  EXPECT_EQ(clicks, 1);

  // A pop-up canvas with a higher sorting order covers it, even though it was made first here.
  GameObject& popupRoot = world.Create("Popup");
  popupRoot.AddComponent<Canvas>().SetSortingOrder(10);
  GameObject& blocker = world.Create("Shade", &popupRoot.transform());
  RectTransform& shade = blocker.AddComponent<RectTransform>();
  shade.SetAnchorMin({0.0f, 0.0f});
  shade.SetAnchorMax({1.0f, 1.0f});
  shade.SetSizeDelta({0.0f, 0.0f});
  blocker.AddComponent<Image>();
  Tap({540.0f, 960.0f});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(EventSystem::Of(world.world()).Raycast({540.0f, 960.0f}), blocker.GetComponent<Image>());

  popupRoot.SetActive(false);
  Tap({540.0f, 960.0f});
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerEventsTest, AClickNeedsTheReleaseOverThePressedButton) {
  Button& a = MakeButton("A", {200.0f, 200.0f}, {100.0f, 100.0f});
  Button& b = MakeButton("B", {400.0f, 200.0f}, {100.0f, 100.0f});
  int& aClicks = Clicks(a);
  int& bClicks = Clicks(b);
  PressAt({200.0f, 200.0f});
  EXPECT_TRUE(a.IsPressed());
  DragTo({400.0f, 200.0f});
  ReleaseAt({400.0f, 200.0f});
  EXPECT_EQ(aClicks, 0);
  EXPECT_EQ(bClicks, 0);
  EXPECT_FALSE(a.IsPressed());

  // A touch works the same way as the mouse, including a tap fed within one frame.
  input().BeginTouch(3, {400.0f, 200.0f});
  input().EndTouch(3, {400.0f, 200.0f});
  world.Step();
  EXPECT_EQ(bClicks, 1);

  // A button switched off between press and release is not clicked.
  PressAt({200.0f, 200.0f});
  a.gameObject().SetActive(false);
  a.gameObject().SetActive(true);
  ReleaseAt({200.0f, 200.0f});
  EXPECT_EQ(aClicks, 0);
}

TEST_F(PointerEventsTest, SlidersTogglesAndInputFieldsFollowThePointer) {
  Slider& slider = MakePanel("Volume", {540.0f, 300.0f}, {400.0f, 40.0f}).AddComponent<Slider>();
  slider.SetMaxValue(10.0f);
  std::vector<float> values;
  slider.OnValueChanged.Add([&](float v) { values.push_back(v); });
  PressAt({440.0f, 300.0f});  // a quarter along
  DragTo({940.0f, 300.0f});   // past the end: clamped
  ReleaseAt({940.0f, 300.0f});
  EXPECT_EQ(values, (std::vector<float>{2.5f, 10.0f}));

  Toggle& toggle = MakePanel("Music", {540.0f, 600.0f}, {100.0f, 100.0f}).AddComponent<Toggle>();
  std::vector<bool> states;
  toggle.OnValueChanged.Add([&](bool on) { states.push_back(on); });
  Tap({540.0f, 600.0f});
  Tap({540.0f, 600.0f});
  EXPECT_EQ(states, (std::vector<bool>{false, true}));

  InputField& name = MakePanel("Name", {540.0f, 900.0f}, {600.0f, 80.0f}).AddComponent<InputField>();
  name.SetCharacterLimit(5);
  std::vector<std::string> edits;
  name.OnEndEdit.Add([&](const std::string& text) { edits.push_back(text); });
  Tap({540.0f, 900.0f});
  EXPECT_TRUE(name.IsFocused());
  name.SetText("Ranger");  // cut to the limit
  Tap({100.0f, 1500.0f});  // a press elsewhere ends the edit
  EXPECT_FALSE(name.IsFocused());
  EXPECT_EQ(edits, (std::vector<std::string>{"Range"}));
}

TEST_F(PointerEventsTest, TappingTheSelectedInputFieldAfterItsEditEndedFocusesItAgain) {
  InputField& name = MakePanel("Name", {540.0f, 900.0f}, {600.0f, 80.0f}).AddComponent<InputField>();
  Tap({540.0f, 900.0f});
  name.Submit();  // the keyboard's done key: the field stays the selection
  ASSERT_FALSE(name.IsFocused());
  Tap({540.0f, 900.0f});
  EXPECT_TRUE(name.IsFocused());
}

TEST_F(PointerEventsTest, DraggingScrollContentScrollsInsteadOfClicking) {
  // A 600 x 400 viewport over a 600 x 1000 list whose top shows first.
  GameObject& viewport = MakePanel("Viewport", {540.0f, 960.0f}, {600.0f, 400.0f});
  ScrollRect& scroll = viewport.AddComponent<ScrollRect>();
  GameObject& list = world.Create("List", &viewport.transform());
  RectTransform& content = list.AddComponent<RectTransform>();
  content.SetAnchorMin({0.0f, 1.0f});
  content.SetAnchorMax({0.0f, 1.0f});
  content.SetPivot({0.0f, 1.0f});
  content.SetSizeDelta({600.0f, 1000.0f});
  scroll.SetContent(&content);
  scroll.SetHorizontal(false);
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);

  Button& item = MakeButton("Item", {300.0f, 800.0f}, {500.0f, 100.0f}, &list.transform());
  int& clicks = Clicks(item);
  Tap({540.0f, 960.0f});  // the item shows at the viewport's centre
  EXPECT_EQ(clicks, 1);

  // Dragging up by 300 pixels moves the list up by 300 units, halfway to its end.
  PressAt({540.0f, 960.0f});
  DragTo({545.0f, 1000.0f});
  DragTo({540.0f, 1260.0f});
  ReleaseAt({540.0f, 1260.0f});
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.5f);

  // It stops at the end of the list.
  PressAt({540.0f, 800.0f});
  DragTo({540.0f, 1700.0f});
  ReleaseAt({540.0f, 1700.0f});
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.0f);
  EXPECT_FLOAT_EQ(content.CanvasRect().y, 760.0f);  // the list's bottom on the viewport's
}

TEST_F(PointerEventsTest, AKeyClicksAnElementWithoutThePointer) {
  Button& button = MakeButton("Pause", {100.0f, 100.0f}, {80.0f, 80.0f});
  const int& clicks = Clicks(button);
  Toggle& toggle = MakePanel("Music", {300.0f, 100.0f}, {80.0f, 80.0f}).AddComponent<Toggle>();
  EventSystem& events = EventSystem::Of(world.world());

  EXPECT_TRUE(events.Click(button));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(events.CurrentSelected(), &button);
  EXPECT_FALSE(button.IsPressed());
  EXPECT_TRUE(events.Click(toggle));
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_EQ(events.CurrentSelected(), &toggle);

  button.SetInteractable(false);
  EXPECT_FALSE(events.Click(button));
  button.SetInteractable(true);
  button.gameObject().SetActive(false);
  EXPECT_FALSE(events.Click(button));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
