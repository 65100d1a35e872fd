// The keys of the desktop player: Escape on the pause control, typing into input fields, N for the
// navigation overlay, F1 for the tester's panel. The scene is authored content, so the pause control is found by what its
// authored click does.
#include "app/desktop/KeyboardFeed.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/common/WorldBootstrap.h"
#include "app/desktop/PauseControl.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "tests/support/TempFolder.h"

namespace desktop {
namespace {

// The Close Button comes first and also switches the pause panel, but with false, so a search that
// took the first button, or whichever one touches the panel, would find the wrong one. Both panels
// start inactive, which the shown-or-hidden checks build on.
constexpr const char* Scene = R"({"objects": [
  {"id": "music", "name": "Music", "components": [{"type": "AudioSource"}]},
  {"id": "hud", "name": "HUD", "components": [{"type": "Canvas"}], "children": [
    {"id": "close", "name": "Close Button", "components": [{"type": "RectTransform"}, {"type": "Image"},
      {"type": "Button", "_onClick": [{"target": "panel", "operation": "SetActive", "argument": false}]}]},
    {"id": "pause", "name": "Pause Button", "components": [{"type": "RectTransform"}, {"type": "Image"},
      {"type": "Button", "_onClick": [
        {"target": "music", "component": "AudioSource", "operation": "Pause"},
        {"target": "panel", "operation": "SetActive", "argument": true}]}]},
    {"id": "panel", "name": "Pause Panel", "active": false, "components": [{"type": "RectTransform"}]},
    {"id": "name", "name": "Name", "components": [{"type": "RectTransform"}, {"type": "Image"},
      {"type": "InputField", "_text": "Rook"}]}
  ]},
  {"id": "debug", "name": "Debug Panel", "active": false, "components": [{"type": "DebugPanel"}]}
]})";

// The zeroed event has key.repeat at 0, so it counts as a fresh press and not as the repeat of a
// held key.
SDL_Event Key(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  return event;
}

// Copies at most one byte less than the buffer holds; the last byte stays zero from event{}, so
// the text is terminated even when it is cut.
SDL_Event Typed(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
  return event;
}

class KeyboardFeedTest : public ::testing::Test {
 protected:
  // Both files are in the content folder before the bootstrap is built on it and the scene is
  // looked up. The check is an EXPECT because gtest's ASSERT macros return from the function,
  // which does not compile in a constructor.
  KeyboardFeedTest() {
    content.Write("project.json", R"({"layers": [{"index": 0, "name": "Default"}]})");
    content.Write("scenes/hud.json", Scene);
    bootstrap = std::make_unique<app::WorldBootstrap>(app::WorldBootstrap::Options{content.Path(), data.Path(), 1});
    EXPECT_TRUE(bootstrap->OpenScene(*bootstrap->FindScene("hud"), 1.0f / 60.0f));
    field = bootstrap->World().Find("Name")->GetComponent<engine::InputField>();
    // Collects each finished edit, so the tests can tell one report from none or two.
    field->OnEndEdit.Add([this](const std::string& text) { edits.push_back(text); });
  }

  engine::World& world() { return bootstrap->World(); }
  // World::Find sees active objects only.
  engine::GameObject& Named(std::string_view name) {
    // Goes through the object list, inactive ones included, and returns the first match. An absent
    // name throws, which fails the test with that name in the message.
    for (const auto& object : world().Objects()) {
      if (object->Name() == name) return *object;
    }
    throw std::runtime_error("no object " + std::string(name));
  }
  bool PanelShown() { return Named("Pause Panel").ActiveSelf(); }

  engine::testing::TempFolder content;
  engine::testing::TempFolder data;
  // Declared after the two folders, so it is destroyed before them.
  std::unique_ptr<app::WorldBootstrap> bootstrap;
  engine::InputField* field = nullptr;
  std::vector<std::string> edits;
  KeyboardFeed keys;
};

TEST_F(KeyboardFeedTest, EscapePressesThePauseControl) {
  engine::Button* pause = PauseControl::Find(world());
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(pause->gameObject().Name(), "Pause Button");

  EXPECT_TRUE(keys.Handle(Key(SDLK_ESCAPE), world()));
  EXPECT_TRUE(PanelShown());

  // Without an interactable pause control the key does nothing.
  Named("Pause Panel").SetActive(false);
  pause->SetInteractable(false);
  EXPECT_EQ(PauseControl::Find(world()), nullptr);
  keys.Handle(Key(SDLK_ESCAPE), world());
  EXPECT_FALSE(PanelShown());
}

TEST_F(KeyboardFeedTest, F1ShowsAndHidesTheTestersPanelTheSceneCarriesSwitchedOff) {
  // The panel is inactive at this point, so the key has to reach an object that World::Find would
  // miss.
  EXPECT_TRUE(keys.Handle(Key(SDLK_F1), world()));
  EXPECT_TRUE(Named("Debug Panel").ActiveSelf());
  EXPECT_TRUE(keys.Handle(Key(SDLK_F1), world()));
  EXPECT_FALSE(Named("Debug Panel").ActiveSelf());
}

TEST_F(KeyboardFeedTest, TypingGoesToTheFocusedField) {
  EXPECT_FALSE(keys.Handle(Typed("x"), world()));  // nothing focused: the text goes nowhere
  engine::EventSystem::Of(world()).SetSelected(field);
  ASSERT_EQ(KeyboardFeed::FocusedField(world()), field);

  keys.Handle(Typed("\xC3\xA9"), world());  // é
  keys.Handle(Typed("!"), world());
  EXPECT_EQ(field->Value(), "Rook\xC3\xA9!");
  // The value is 7 bytes here: 4 for Rook, 2 for the accented letter and 1 for the mark. The first
  // press takes the mark, the second both bytes of the letter; taking one byte would leave a
  // broken UTF-8 sequence.
  keys.Handle(Key(SDLK_BACKSPACE), world());
  keys.Handle(Key(SDLK_BACKSPACE), world());  // a whole two-byte character
  EXPECT_EQ(field->Value(), "Rook");

  // While typing, letters are text, not commands.
  EXPECT_TRUE(keys.Handle(Key(SDLK_n), world()));
  EXPECT_FALSE(keys.ShowNavigation());

  keys.Handle(Key(SDLK_RETURN), world());
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(edits, std::vector<std::string>{"Rook"});
  EXPECT_EQ(KeyboardFeed::FocusedField(world()), nullptr);
}

TEST_F(KeyboardFeedTest, EscapeWhileTypingEndsTheEditInstead) {
  engine::EventSystem::Of(world()).SetSelected(field);
  // The focused field comes before the pause control: the edit ends with its text kept and
  // reported, and the panel stays hidden.
  keys.Handle(Key(SDLK_ESCAPE), world());
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(edits, std::vector<std::string>{"Rook"});
  EXPECT_FALSE(PanelShown());
}

TEST_F(KeyboardFeedTest, NShowsAndHidesTheNavigationMesh) {
  EXPECT_FALSE(keys.ShowNavigation());
  keys.Handle(Key(SDLK_n), world());
  EXPECT_TRUE(keys.ShowNavigation());
  SDL_Event repeat = Key(SDLK_n);
  repeat.key.repeat = 1;  // a held key toggles once
  keys.Handle(repeat, world());
  EXPECT_TRUE(keys.ShowNavigation());
  keys.Handle(Key(SDLK_n), world());
  EXPECT_FALSE(keys.ShowNavigation());
}

}  // namespace
}  // namespace desktop
