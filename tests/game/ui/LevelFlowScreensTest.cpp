/*
 * Exercises the panels a player meets around a level run: start, pause, victory, defeat and loot.
 * The fixture's tests first call Open, which resets the game state and builds player, level
 * manager, audio and HUD into one world. They then act through LevelManager or simulated pointer
 * input, step the world so the frame can react, and read the outcome from panel visibility,
 * inventory, user data or the mixer. State saved before Open carries into the run, because Open
 * initializes the game from the save. The last test needs no world and checks two label functions
 * directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/EntityStats.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/UserDataManager.h"
#include "game/items/Inventory.h"
#include "game/player/PlayerAimBehaviour.h"
#include "game/ui/SwitcherUI.h"
#include "game/ui/UIController.h"
#include "game/ui/UIDownloadingPanel.h"
#include "game/ui/UILevelStarter.h"
#include "game/ui/VictoryUI.h"
#include "tests/game/GameStateTest.h"
#include "tests/game/LevelScene.h"

namespace {

using leveltest::LevelScene;

// A level run with the shipped level panels in its HUD on a phone-sized screen, and, over the top
// left corner, another element a press can land on.
class LevelFlowScreensTest : public GameStateTest {
 protected:
  LevelFlowScreensTest() {
    for (const char* path : {"templates/ui/level_panels.json", "templates/ui/loot_row.json",
                             "templates/pictures/switch_on.json", "templates/pictures/switch_off.json"}) {
      level.content.CopyShipped(path);
    }
    level.content.LinkShipped("assets");
    // The results of the two bare Of calls are dropped; they are made so that input and event
    // systems exist in the world before the first scene is built.
    engine::Input::Of(level.world());
    engine::Screen::Of(level.world()).SetSize(540, 960);
    engine::EventSystem::Of(level.world());
  }

  // `panelOverrides`: authored values of the panels' components, as a scene line gives them.
  void Open(const std::string& panelOverrides = "{}") {
    // Reset drops the state in memory and Initialize reads it from the save, so only what a test
    // has saved before Open is present afterwards.
    GameManager::Reset();
    GameManager::Initialize();
    // Tests that loop over cases call Open repeatedly. The old objects are destroyed and a frame
    // is run before the new scene is built, so that lookups by name do not meet leftovers of the
    // previous case.
    level.world().DestroySceneObjects();
    level.Step();
    // The overrides are pasted into the scene text as they are, so they must form a complete JSON
    // object. The reference resolution of 1080 by 1920 is twice the 540 by 960 screen on both
    // axes, so width and height give the same scale.
    level.Build(std::string(leveltest::PlayerObject) + R"(,
      { "name": "Level", "components": [ { "type": "LevelManager" } ] },
      { "name": "Audio", "components": [ { "type": "AudioManager",
        "_musicGroup": { "mixer": "assets/mixers/main.json", "group": "Music" },
        "_fxGroup": { "mixer": "assets/mixers/main.json", "group": "Effects" } } ] },
      { "name": "HUD", "components": [ { "type": "Canvas", "_referenceResolution": [1080, 1920] } ], "children": [
        { "name": "Level Panels", "template": "templates/ui/level_panels.json", "overrides": )" +
                panelOverrides + R"( },
        { "name": "Blocker", "components": [
          { "type": "RectTransform", "_anchorMin": [0, 1], "_anchorMax": [0, 1], "_pivot": [0, 1], "_sizeDelta": [300, 300] },
          { "type": "Image", "_raycastTarget": true } ] } ] })");
    level.Step();
  }

  engine::Input& input() { return engine::Input::Of(level.world()); }
  bool Shown(const std::string& name) { return level.Named(name).ActiveInHierarchy(); }
  // The centre is in screen coordinates, as SetMousePosition takes them, and is worked out from
  // the current layout at each call.
  engine::Vector2 Middle(const std::string& name) {
    return level.Get<engine::RectTransform>(name).ScreenRect().Center();
  }
  // A finger down on the middle of the element for a frame, then lifted.
  void Tap(const std::string& name) {
    input().SetMousePosition(Middle(name));
    input().SetMouseButton(0, true);
    level.Step();
    input().SetMouseButton(0, false);
    level.Step();
  }
  // Dereferences the instance unchecked, so it may be used only once Open has built the Level
  // object.
  LevelManager& Manager() { return *LevelManager::Instance(); }

  LevelScene level;
};

TEST_F(LevelFlowScreensTest, OnlyAHoldOfHalfASecondThatBeganOnTheTargetStartsTheRunOnce) {
  const struct {
    const char* hold;
    const char* pressedOn;
    float seconds;
    bool starts;
  } cases[] = {{"0.49 s on the target", "Hold Area", 0.49f, false},
               {"0.5 s on the target", "Hold Area", 0.5f, true},
               {"begun on another element, slid onto the target", "Blocker", 1.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hold);
    Open();
    int started = 0;
    // Counting the events, where a flag would do for a single start, makes a second start in the
    // same hold show up as 2.
    level.Get<UILevelStarter>("Start Panel").OnLevelStarted.Add([&] { ++started; });
    input().SetMousePosition(Middle(c.pressedOn));
    input().SetMouseButton(0, true);
    // The press needs a frame of its own while the pointer is still at its first place. Without
    // it, the press begun on the Blocker would be seen as one on the target.
    level.Step();
    // The hold counts the frames after the press's own, up to the one that sees the release.
    input().SetMousePosition(Middle("Hold Area"));
    constexpr int Frames = 30;
    // Here 29 held frames and the releasing one make 30 steps of c.seconds / 30. For 0.49 s each
    // step is about 16.3 ms and the hold ends just short of the half second; for 0.5 s it just
    // reaches it.
    level.content.world.Step(Frames - 1, c.seconds / Frames);
    input().SetMouseButton(0, false);
    level.content.world.Step(1, c.seconds / Frames);
    level.Step();
    EXPECT_EQ(Manager().LevelStarted(), c.starts);
    EXPECT_EQ(started, c.starts ? 1 : 0);
    EXPECT_EQ(Shown("Start Panel"), !c.starts);
    EXPECT_EQ(Shown("In-Level Panel"), c.starts);
    if (c.starts) continue;
    // A new press on the target counts from its own start.
    input().SetMouseButton(0, true);
    // The pointer still rests on the target. The extra 0.05 s over the half second leaves room for
    // the press's own frame, which does not count.
    level.StepSeconds(0.55f);
    EXPECT_TRUE(Manager().LevelStarted());
    EXPECT_EQ(started, 1);
  }
}

// Three stars less one per dead ally, with a floor of zero: two dead leave 3 - 2 = 1, and four
// dead leave 0, not -1.
TEST_F(LevelFlowScreensTest, AVictoryLosesAStarForEveryAllyThatDied) {
  const struct {
    int deadAllies;
    int stars;
  } cases[] = {{0, 3}, {2, 1}, {3, 0}, {4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.deadAllies) + " dead allies");
    Open();
    for (int i = 0; i < c.deadAllies; ++i) {
      engine::GameObject& ally = level.world().CreateGameObject("Ally");
      EntityStats& stats = ally.AddComponent<EntityStats>();
      // The ally joins the player's list before it is killed, so it is a known ally at the moment
      // of its death.
      level.Get<PlayerAimBehaviour>("Player").AddAlly(stats);
      LevelScene::Kill(ally);
    }
    Manager().StartLevel();
    Manager().ComplateLevel();
    level.StepSeconds(2.0f);
    EXPECT_EQ(level.Get<VictoryUI>("Level Panels").GetStarsCount(), c.stars);
    // Checks how many star objects are active, whichever they are, so the display has to agree
    // with the number reported above.
    EXPECT_EQ(level.ActiveCount("Star 1") + level.ActiveCount("Star 2") + level.ActiveCount("Star 3"), c.stars);
  }
}

TEST_F(LevelFlowScreensTest, TheVictoryBannerLeadsToTheLootPanelOrStraightToTheMenu) {
  for (const bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skipping the loot panel" : "with the loot panel");
    // An override key is the component's type and the field, joined by a dot.
    Open(skip ? R"({"UIController._skipCollectionMenu": true})" : "{}");
    Manager().StartLevel();
    level.Step();
    // The capture has to be alive when the banner ends, since the move to the menu is recognised
    // by its log message.
    engine::LogCapture log;
    Manager().ComplateLevel();
    level.Step();
    EXPECT_TRUE(Shown("Victory Panel"));
    EXPECT_FALSE(Shown("In-Level Panel"));
    EXPECT_FALSE(Shown("Defeat Panel"));
    // Stops 0.1 s before the banner's end, and the next wait of 0.2 s goes past it. The margin
    // also absorbs the single frame already run since the victory.
    level.StepSeconds(UIController::VictoryBannerSeconds - 0.1f);
    EXPECT_TRUE(Shown("Victory Panel")) << "the banner stays for its time";
    level.StepSeconds(0.2f);
    EXPECT_EQ(Shown("Loot Panel"), !skip);
    EXPECT_EQ(Shown("Victory Panel"), skip) << "the menu replaces the whole scene";
    EXPECT_EQ(log.Contains("main menu"), skip);
  }
}

TEST_F(LevelFlowScreensTest, ADefeatShowsOnlyTheDefeatPanel) {
  Open();
  Manager().StartLevel();
  Manager().FailLevel();
  level.Step();
  EXPECT_TRUE(Shown("Defeat Panel"));
  EXPECT_FALSE(Shown("In-Level Panel"));
  EXPECT_FALSE(Shown("Victory Panel"));
  // Waits beyond the time after which a victory would open the loot panel, to show that a defeat
  // does not start that sequence.
  level.StepSeconds(UIController::VictoryBannerSeconds + 0.5f);
  EXPECT_FALSE(Shown("Loot Panel"));
}

TEST_F(LevelFlowScreensTest, LeavingFromThePauseScreenLosesTheRunsLootInTheStockAndTheSave) {
  Open();
  GameManager::Inventory()->AddItem(ItemName::Silver, 120);
  GameManager::SaveAllData();
  Manager().StartLevel();
  level.Step();
  // The 50 are held as temporary items beside the 120 in stock. Leaving must drop them, so the
  // count stays at 120 and does not become 170.
  GameManager::Inventory()->AddItemTemp(ItemName::Silver, 50);
  Tap("Pause Button");
  EXPECT_TRUE(Shown("Pause Panel"));
  EXPECT_TRUE(Manager().GamePaused());
  Tap("Pause Menu Button");
  EXPECT_EQ(GameManager::Inventory()->GetItemCount(ItemName::Silver), 120);
  EXPECT_TRUE(GameManager::Inventory()->GetTempItems().empty());
  // The checks above read the inventory in memory; reloading makes the last one read what was
  // written to the save.
  GameManager::Reset();
  GameManager::Initialize();  // from the save file
  EXPECT_EQ(GameManager::Inventory()->GetItemCount(ItemName::Silver), 120);
}

TEST_F(LevelFlowScreensTest, ThePauseSwitchesShowTheUserDataAndWriteTheirChangesBack) {
  GameManager::Initialize();
  UserDataManager& user = *GameManager::UserDataManager();
  // Neighbouring values differ, so a switch bound to the wrong neighbour would show the wrong
  // state. They are saved because Open reloads the user data.
  user.UseViewAssitance = true;
  user.UseDamageNumbers = false;
  user.UseMusic = true;
  user.UseSoundFX = false;
  GameManager::SaveAllData();
  Open();
  // Fetched again because Open has reset the manager that `user` came from.
  UserDataManager& loaded = *GameManager::UserDataManager();
  EXPECT_FALSE(level.Get<SwitcherUI>("View Assist Switch").IsOn()) << "on means view assistance is off";
  EXPECT_FALSE(level.Get<SwitcherUI>("Damage Numbers Switch").IsOn());
  EXPECT_TRUE(level.Get<SwitcherUI>("Music Switch").IsOn());
  EXPECT_FALSE(level.Get<SwitcherUI>("Sound Switch").IsOn());
  Manager().StartLevel();
  Tap("Pause Button");
  // One tap flips each value once, so true, false, true, false becomes the reverse. The view
  // assistance switch goes from off to on, which turns its value to false.
  for (const char* name : {"View Assist Switch", "Damage Numbers Switch", "Music Switch", "Sound Switch"}) Tap(name);
  EXPECT_FALSE(loaded.UseViewAssitance);
  EXPECT_TRUE(loaded.UseDamageNumbers);
  EXPECT_FALSE(loaded.UseMusic);
  EXPECT_TRUE(loaded.UseSoundFX);
}

TEST_F(LevelFlowScreensTest, PausingQuietsTheMixerAndResumingReturnsToTheMusicsSnapshot) {
  Open();
  engine::ContentErrors errors;
  // Loading the same path through the level's own asset database leads to the mixer that the
  // scene's AudioManager names for its groups.
  auto description = level.content.assets->Load<engine::AudioMixerDescription>("assets/mixers/main.json", errors);
  ASSERT_TRUE(description) << errors.ToString();
  engine::AudioMixer& mixer = engine::AudioSystem::Of(level.world()).Mixer(description);
  Manager().StartLevel();
  // With a transition time of zero the snapshot is current at once, and it is the one that
  // resuming has to bring back.
  mixer.TransitionTo("combat", 0.0f);
  Tap("Pause Button");
  EXPECT_EQ(mixer.CurrentSnapshot(), "paused");
  Tap("Music Switch");
  float volume = 0.0f;
  ASSERT_TRUE(mixer.GetFloat("MusicVolume", volume));
  EXPECT_EQ(volume, -80.0f) << "the switch reaches the mixer, not only the user data";
  EXPECT_FALSE(GameManager::UserDataManager()->UseMusic);
  // Music is still switched off at this point; the snapshot must return all the same.
  Tap("Resume Button");
  EXPECT_EQ(mixer.CurrentSnapshot(), "combat");
}

TEST(DownloadPanelLabelsTest, MegabytesAreWholeAndPercentsRounded) {
  EXPECT_EQ(UIDownloadingPanel::RequestLabel(36700160), std::string(UIDownloadingPanel::RequestText) + " (35MB)");
  EXPECT_EQ(UIDownloadingPanel::RequestLabel(500000), std::string(UIDownloadingPanel::RequestText) + " (0MB)");
  EXPECT_EQ(UIDownloadingPanel::PercentLabel(0.456f), "46%");
}

}  // namespace
