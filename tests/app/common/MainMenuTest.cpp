/*
 * Opens the main menu in a real world over a save written to a scratch folder, and works it
 * through simulated pointer input. Prepare writes the save and builds the world, Open also loads
 * the menu, and Press, Wait and WaitForSceneChange then move the world on frame by frame. Results
 * are read from the key of the active scene, the state of named objects, the save file and the
 * log. Nothing advances between these calls, so a test must step the world before it looks for an
 * effect.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "app/common/SceneRun.h"
#include "app/common/ScriptedPlayer.h"
#include "app/common/WorldBootstrap.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SaveData.h"
#include "game/ui/DebugPanel.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr float AfterStartDelay = 0.3f;  // s: past the start button's delay
constexpr int SceneChangeFrames = 30;

// The shipped main menu on a phone-sized screen, opened over a save that names its player and the
// level to play next, pressed through the pointer as a finger presses.
class MainMenuTest : public ::testing::Test {
 protected:
  static constexpr const char* SavedName = "Sand Fox";

  MainMenuTest() { GameManager::Reset(); }
  // This body runs before the members are destroyed, so the game state is reset while the world
  // still exists.
  ~MainMenuTest() override { GameManager::Reset(); }

  void Open(int currentLevelIndex, const std::filesystem::path& content = DUSTLINE_CONTENT_ROOT) {
    Prepare(currentLevelIndex, content);
    ASSERT_TRUE(bootstrap->OpenScene(*bootstrap->FindScene("menu"), app::SceneRun::FrameSeconds));
  }
  // Leaves the menu unopened, so a test can still replace the save or let a player driver open the
  // scene. It returns void because the ASSERT macros can only be used in such functions.
  void Prepare(int currentLevelIndex, const std::filesystem::path& content = DUSTLINE_CONTENT_ROOT) {
    SaveData save;
    save.UserData.Name = SavedName;
    save.LevelData.CurrentLevelIndex = currentLevelIndex;
    data.Write("SaveData.dat", save.ToJson());
    // emplace destroys the world of an earlier call before it builds the next, so a test that
    // loops over cases gets a new one each time.
    bootstrap.emplace(app::WorldBootstrap::Options{content, data.Path(), 1});
    ASSERT_TRUE(bootstrap->IsReady());
    engine::Screen::Of(World()).SetSize(540, 960);
  }

  // Valid only after Prepare or Open, since bootstrap is empty until then.
  engine::World& World() { return bootstrap->World(); }
  std::string Scene() { return bootstrap->Scenes().ActiveScene()->key; }
  void Step() { World().Step(app::SceneRun::FrameSeconds); }
  // Rounds up to whole frames, so it may run past the given time by part of a frame.
  void Wait(float seconds) {
    for (float waited = 0.0f; waited < seconds; waited += app::SceneRun::FrameSeconds) Step();
  }
  // Frames until the open scene is another one, or the frames run out.
  void WaitForSceneChange() {
    // The key is copied because the active scene may be replaced during a step. If no other scene
    // opens, the loop ends after SceneChangeFrames, and tests use that to show that a press did
    // nothing.
    const std::string before = Scene();
    for (int frame = 0; frame < SceneChangeFrames && Scene() == before; ++frame) Step();
  }

  engine::GameObject& Named(std::string_view name) {
    for (const auto& object : World().Objects()) {
      // The first match in the world's order wins. An object already asked to go can still be in
      // the list and is passed over.
      if (object->Name() == name && !object->IsDestroyRequested()) return *object;
    }
    ADD_FAILURE() << "no object " << name;
    // A reference has to be returned even when nothing matches. The test is already marked as
    // failed by then, but it runs on with this object.
    return *World().Objects().front();
  }
  // A finger down on the middle of the element for a frame, then lifted.
  void Press(std::string_view name) {
    // The position is set before the button goes down, so the press lands on the element. The
    // press and the release each need a frame of their own, or the world would never see the
    // button held; a call therefore costs two frames.
    engine::Input& input = engine::Input::Of(World());
    input.SetMousePosition(Named(name).GetComponent<engine::RectTransform>()->ScreenRect().Center());
    input.SetMouseButton(0, true);
    Step();
    input.SetMouseButton(0, false);
    Step();
  }
  // The player taps the name field, types and taps elsewhere, which ends the edit.
  void EnterName(const std::string& name) {
    Press("Name Field");
    Named("Name Field").GetComponent<engine::InputField>()->SetText(name);
    Press("Title");
  }
  std::string ShownName() { return Named("Name Field").GetComponent<engine::InputField>()->Value(); }
  std::string SavedFile() const { return data.Read("SaveData.dat"); }

  // Declared before bootstrap so that it is destroyed after it: the folder outlives the world that
  // was given its path.
  engine::testing::TempFolder data;
  std::optional<app::WorldBootstrap> bootstrap;
};

// The name of a menu object and the key of the scene that a press on it should lead to.
struct MenuButton {
  const char* button;
  const char* opens;
};

// GoogleTest finds this overload by the type of its argument and uses it to show the parameter;
// without it the struct would be printed as raw bytes.
void PrintTo(const MenuButton& c, std::ostream* out) { *out << c.button; }

class MainMenuButtonTest : public MainMenuTest, public ::testing::WithParamInterface<MenuButton> {};

TEST_P(MainMenuButtonTest, OpensItsScene) {
  Open(2);
  Wait(AfterStartDelay);
  Press(GetParam().button);
  WaitForSceneChange();
  EXPECT_EQ(Scene(), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MainMenuButtonTest,
                         ::testing::Values(MenuButton{"Start Button", "desert_1"}, MenuButton{"Shop Button", "shop"},
                                           MenuButton{"Inventory Button", "inventory"}));

TEST_F(MainMenuTest, StartCannotBePressedInTheFirstQuarterSecond) {
  Open(2);
  Press("Start Button");
  WaitForSceneChange();
  EXPECT_EQ(Scene(), "menu");
  // The second press, after the delay, shows that the first was refused for being early and not
  // because the button never works.
  Wait(AfterStartDelay);
  Press("Start Button");
  WaitForSceneChange();
  EXPECT_EQ(Scene(), "desert_1");
}

TEST_F(MainMenuTest, TheMenuShowsTheStoredNameKeepsItForABlankEntryAndSavesANewOne) {
  Open(2);
  EXPECT_EQ(ShownName(), SavedName);
  // The whole text of the file is compared, so a change to any other saved value would show as
  // well.
  const std::string before = SavedFile();
  for (const char* blank : {"", "   "}) {
    EnterName(blank);
    EXPECT_EQ(ShownName(), SavedName) << '"' << blank << '"';
    EXPECT_EQ(SavedFile(), before) << "a blank entry saves nothing";
  }

  EnterName("Dune Walker");
  // Reads the name back from the file, not from the game's memory, to prove that it was written.
  SaveData saved;
  std::string error;
  ASSERT_TRUE(saved.LoadFromJson(SavedFile(), error)) << error;
  EXPECT_EQ(saved.UserData.Name, "Dune Walker");
}

// A level whose scene cannot be loaded: the failed load is logged and the menu is given back,
// usable.
TEST_F(MainMenuTest, AStartThatCannotLoadItsLevelIsLoggedAndLeavesTheMenuUsable) {
  // Works on a copy of the content, since a scene file is deleted from it. Index 3 still leads to
  // desert_2, so the load is tried and fails.
  engine::testing::TempFolder content;
  std::filesystem::copy(DUSTLINE_CONTENT_ROOT, content.Path(), std::filesystem::copy_options::recursive);
  std::filesystem::remove(content.Path() / "scenes" / "desert_2.json");
  engine::LogCapture log;
  Open(3, content.Path());
  Wait(AfterStartDelay);
  Press("Start Button");
  WaitForSceneChange();
  EXPECT_EQ(Scene(), "menu");
  EXPECT_TRUE(log.Contains("SceneLoader: ")) << "the failed load is logged";
  EXPECT_TRUE(log.Contains("desert_2"));
  EXPECT_FALSE(Named("Loading Panel").ActiveSelf());
  EXPECT_TRUE(Named("Start Button").GetComponent<engine::Button>()->IsInteractable());
  // A second scene change must still go through after the failed one.
  Press("Shop Button");
  WaitForSceneChange();
  EXPECT_EQ(Scene(), "shop");
}

TEST_F(MainMenuTest, ANewGameStartsWithTheTutorial) {
  Open(0);
  Wait(AfterStartDelay);
  Press("Start Button");
  WaitForSceneChange();
  EXPECT_EQ(Scene(), "tutorial");
  Step();
  ASSERT_NE(LevelManager::Instance(), nullptr);
  EXPECT_FALSE(LevelManager::Instance()->LevelStarted()) << "the run waits for its start control";
  EXPECT_TRUE(Named("Start Panel").ActiveInHierarchy());
}

TEST_F(MainMenuTest, TheScriptedPlayerPressesStartAndPlaysTheNextLevel) {
  // Prepare and not Open, because SceneRun::Play is handed the menu entry and loads it itself.
  Prepare(2);
  app::ScriptedPlayer player;
  ASSERT_TRUE(app::SceneRun::Play(*bootstrap, *bootstrap->FindScene("menu"), 60, player).loaded);
  EXPECT_EQ(Scene(), "desert_1");
}

}  // namespace

namespace {

TEST_F(MainMenuTest, TheLevelInformationIsHiddenForANewGameAndShowsWhereALaterGameStands) {
  // In the second case the current index 3 and last index 2 give the desert picture and two of the
  // three stages marked as reached. The first case is hidden, so its last two fields are not
  // compared.
  const struct {
    int current;
    int last;
    bool shown;
    int stagesReached;
    const char* currentIcon;
  } cases[] = {{0, 0, false, 0, ""}, {3, 2, true, 2, "templates/pictures/desert_highlighted.json"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("current level index " + std::to_string(c.current));
    GameManager::Reset();
    Prepare(c.current);
    SaveData save;
    save.LevelData.CurrentLevelIndex = c.current;
    save.LevelData.LastLevelIndex = c.last;
    // Replaces the save from Prepare, which leaves LastLevelIndex at its default. It must be
    // written before the menu opens to be what the menu shows.
    data.Write("SaveData.dat", save.ToJson());
    ASSERT_TRUE(bootstrap->OpenScene(*bootstrap->FindScene("menu"), app::SceneRun::FrameSeconds));
    EXPECT_EQ(Named("Level Info").ActiveInHierarchy(), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(Named("Current Location").GetComponent<engine::Image>()->Sprite(), c.currentIcon);
    int reached = 0;
    for (const char* stage : {"Stage 1", "Stage 2", "Stage 3"}) {
      // The comparison adds 1 for a stage with the reached picture and 0 for another.
      reached += Named(stage).GetComponent<engine::Image>()->Sprite() == "templates/pictures/stage_reached.json";
    }
    EXPECT_EQ(reached, c.stagesReached);
  }
}

}  // namespace

namespace {

// A tester's panel in a scene of its own: the typed build index opens that scene; a field that is
// not a whole number, or a number the build list does not have, is logged and opens nothing.
TEST_F(MainMenuTest, TheDebugPanelOpensTheSceneOfTheTypedBuildIndex) {
  engine::testing::TempFolder content;
  std::filesystem::copy(DUSTLINE_CONTENT_ROOT, content.Path(), std::filesystem::copy_options::recursive);
  // The panel's _inputField names the id of the field object, not its name "Level Field", which
  // the test uses to find it.
  content.Write("scenes/debug.json", R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ],
    "children": [ { "id": "field", "name": "Level Field", "components": [ { "type": "RectTransform" }, { "type": "InputField" } ] },
      { "name": "Debug Panel", "components": [ { "type": "DebugPanel", "_inputField": "field" } ] } ] } ] })");
  const struct {
    const char* typed;
    const char* opens;
    const char* logged;  // nothing to look for when null
  } cases[] = {{"3", "desert_2", nullptr}, {"three", "debug", "\"three\" is not a build index"},
               {"99", "debug", "no scene with index 99"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    GameManager::Reset();
    Prepare(2, content.Path());
    ASSERT_TRUE(bootstrap->OpenScene(*bootstrap->FindScene("debug"), app::SceneRun::FrameSeconds));
    // Capture starts after the scene has opened, so messages from loading it cannot satisfy the
    // check.
    engine::LogCapture log;
    Named("Level Field").GetComponent<engine::InputField>()->SetText(c.typed);
    // Called directly, as this small scene has no button for it.
    World().FindObjectOfType<DebugPanel>()->LoadLevel();
    // For "three" and "99" this runs through all its frames, so a scene opened late would be
    // noticed too.
    WaitForSceneChange();
    EXPECT_EQ(Scene(), c.opens);
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    }
  }
}

}  // namespace
