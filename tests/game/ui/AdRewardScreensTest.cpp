/*
 * Plays the two screens that offer a reward for watching an ad, a revival offer and a doubled loot
 * list, inside a running level, and checks what the player sees and receives. A shared fixture
 * installs a scripted ad network, builds the scene from JSON and starts the level; the two
 * fixtures derived from it each supply their own screen. The tests set the network's ready flag,
 * let the screen ask for an ad, have the network play a chosen result and step the world until the
 * screen has reacted. AdsManager and GameContent keep state outside the scene, so the shared
 * fixture puts both back when a test ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/ads/AdServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/actors/EntityStats.h"
#include "game/flow/AdsResurrection.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/items/Inventory.h"
#include "game/monetisation/AdsManager.h"
#include "game/ui/InventoryCellUI.h"
#include "game/ui/UICollectectedItemsInfo.h"
#include "game/ui/UIResurrectionVisualizer.h"
#include "tests/game/GameStateTest.h"
#include "tests/game/LevelScene.h"
#include "tests/game/ScriptedAdNetwork.h"

namespace {

using leveltest::LevelScene;

constexpr const char* LevelObject = R"({ "name": "Level", "components": [ { "type": "LevelManager" } ] })";

// A level run over a scripted ad network: the player, the level manager, the ads manager and the
// analytics handler, then the screen under test in a canvas.
class AdRewardScreensTest : public GameStateTest {
 protected:
  // Runs before the constructor of a derived fixture, so the ad network is in place by the time
  // Open builds a scene that uses it.
  AdRewardScreensTest() {
    AdsManager::Reset();
    GameContent::SetFolder(DUSTLINE_CONTENT_ROOT);  // the item pictures
    // The raw pointer has to be taken before the move: afterwards the unique_ptr is empty and the
    // world's AdServices owns the network.
    auto scripted = std::make_unique<ScriptedAdNetwork>();
    network = scripted.get();
    level.world().AddSystem<engine::AdServices>(std::move(scripted));
  }
  // This body runs before the members are destroyed, so the world and its ad network still exist
  // while AdsManager is reset.
  ~AdRewardScreensTest() override {
    AdsManager::Reset();
    GameContent::ResetFolder();
  }

  // Joins the objects into one JSON list and builds it. The screen text lands inside the HUD's
  // children array, so it may hold several objects separated by commas. Files that the settings or
  // the screen refer to must be written before this call.
  void Open(const std::string& settings, const std::string& screen) {
    level.Build(std::string(leveltest::PlayerObject) + "," + LevelObject + "," + AdsObject(settings) +
                R"(, { "name": "Analytics", "components": [ { "type": "AnalyticsEventsHandler" } ] },
                { "name": "HUD", "components": [ { "type": "Canvas", "_referenceResolution": [1080, 1920] } ],
                  "children": [ )" + screen + " ] }");
    // The world runs one frame before the level is started.
    level.Step();
    LevelManager::Instance()->StartLevel();
  }

  LevelScene level;
  // Not owned. It stays usable when the scene objects are destroyed and rebuilt, because the
  // network belongs to a system of the world and not to the scene.
  ScriptedAdNetwork* network = nullptr;
};

class RevivalScreenTest : public AdRewardScreensTest {
 protected:
  RevivalScreenTest() {
    level.content.Write("assets/ads/test.json", AdSettingsAsset());
    level.content.CopyShipped("templates/ui/revival_screen.json");
    Open("assets/ads/test.json",
         R"({ "name": "Revival Screen", "template": "templates/ui/revival_screen.json" })");
  }

  // The player dies and, 2 s later, the offer appears.
  void Die() {
    LevelScene::Kill(level.Named("Player"));
    // The extra 0.05 s carries the clock past the delay, so the check doesn't hang on the exact
    // frame at which it ends.
    level.StepSeconds(LevelManager::RevivalOfferDelay + 0.05f);
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(Shown());
  }
  // Looks at the whole parent chain, so an inactive parent also counts as not shown.
  bool Shown() { return level.Named("Revival Panel").ActiveInHierarchy(); }
  std::string Seconds() { return level.Get<engine::Text>("Seconds").Value(); }
  UIResurrectionVisualizer& Screen() { return level.Get<UIResurrectionVisualizer>("Revival Screen"); }
  // Looked up afresh at each call, so after a second Open it gives the new level's offer and not
  // one from the destroyed scene.
  AdsResurrection& Offer() { return *LevelManager::Instance()->Resurrection(); }
  EntityStats& Player() { return level.Get<EntityStats>("Player"); }
};

TEST_F(RevivalScreenTest, WithoutAReadyAdTheButtonDoesNothingAndTheSecondsRunFromTenToNothing) {
  network->ready = false;
  std::vector<std::string> outcome;
  std::vector<std::string> seconds;
  // Added before the player dies, so the value shown at the very start is recorded too. The loop
  // below needs that entry, since it compares with seconds.back().
  Offer().OnStarted.Add([&] { seconds.push_back(Seconds()); });
  Offer().OnCanceled.Add([&] { outcome.push_back("canceled"); });
  Offer().OnFinished.Add([&] { outcome.push_back("finished"); });
  Die();
  EXPECT_EQ(level.Get<engine::Image>("Loading Icon").GetColor(), UIResurrectionVisualizer::LoadingColor);

  // The limit of 660 frames ends the loop even if the panel never closes; a countdown from ten
  // needs about 600.
  for (int frame = 0; frame < 11 * 60 && Shown(); ++frame) {
    // The button is pressed once, about a second into the countdown. The unbroken list of seconds
    // and the zero shows together prove that the press changed nothing.
    if (frame == 60) Screen().Ressurect();
    level.Step();
    // The panel can close during the step, so it is checked again before its text is read. Only
    // changes are stored, which turns about 60 equal frames into one entry.
    if (Shown() && Seconds() != seconds.back()) seconds.push_back(Seconds());
  }
  EXPECT_EQ(seconds, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
  EXPECT_EQ(network->shows, 0);
  // The order matters as well as the content: the cancellation is heard before the end of the
  // offer.
  EXPECT_EQ(outcome, (std::vector<std::string>{"canceled", "finished"}));
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Player().IsDead());
  EXPECT_TRUE(LevelManager::Instance()->LevelFinished()) << "the level is lost";
}

TEST_F(RevivalScreenTest, TheAdRevivesThePlayerOnceWhereItFellWhateverFlagsItSends) {
  // The three rows differ only in what the network reports. The checks below are the same for
  // each, so an ad that was closed early must revive the player too, and one that reports twice
  // must revive only once.
  const struct {
    const char* outcome;
    bool paid;
    bool paidAfterClose;
  } cases[] = {{"paid", true, false}, {"closed early", false, false}, {"closed, then paid", true, true}};
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outcome);
    GameManager::Reset();
    GameManager::Initialize();
    // exchange returns the old value, so the first pass skips this block and uses the scene the
    // constructor opened. Later passes rebuild it, because the offer of the previous level has
    // been used up.
    if (!std::exchange(first, false)) {
      // A second level run in a fresh scene.
      level.world().DestroySceneObjects();
      // Reset after the old objects are gone and before Open creates the new ones, so the new
      // level starts with fresh ad state.
      AdsManager::Reset();
      Open("assets/ads/test.json",
           R"({ "name": "Revival Screen", "template": "templates/ui/revival_screen.json" })");
    }
    network->ready = true;
    int revivals = 0;
    Offer().OnResurrected.Add([&] { ++revivals; });
    // Read before the death, to show later that the player stands up in the same place and isn't
    // moved to a start point.
    const engine::Vector3 fellAt = level.Named("Player").transform().Position();
    Die();
    // One more frame with the offer open, before the icon is read.
    level.Step();
    EXPECT_EQ(level.Get<engine::Image>("Loading Icon").GetColor(), engine::Colors::Clear) << "an ad is ready";
    // The time already used is kept so that the second stepped below can be compared with it.
    // Exact equality is right here, since a paused countdown adds nothing to the value.
    const float usedBefore = Offer().ResurrectionTime();
    Screen().Ressurect();
    EXPECT_EQ(network->shows, 1);
    level.StepSeconds(1.0f);
    EXPECT_EQ(Offer().ResurrectionTime(), usedBefore) << "the countdown waits while the ad plays";
    // Until this call the ad counts as still playing; it delivers the result that this row
    // describes.
    network->Play(c.paid, c.paidAfterClose);
    level.Step(2);

    EXPECT_EQ(revivals, 1);
    EXPECT_TRUE(Offer().Successful());
    EXPECT_FALSE(Player().IsDead());
    // The revival gives full health, not a part of it.
    EXPECT_EQ(Player().CurrentHealth(), Player().MaxHealth());
    EXPECT_EQ(level.Named("Player").transform().Position(), fellAt);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(LevelManager::Instance()->LevelFinished());
    // Game time must be back at normal speed once the offer is over.
    EXPECT_EQ(level.world().Time().TimeScale(), 1.0f);

    // An ad is made ready again so that the refusal can only come from the offer having ended, not
    // from a lack of ads.
    network->ready = true;
    Screen().Ressurect();
    EXPECT_EQ(network->shows, 1) << "the offer has ended";
    // The network outlives the scene, so its count is cleared for the next pass, which again
    // expects exactly one show.
    network->shows = 0;
  }
}

// A victory screen's loot list with rows of templates/loot_row.json, and two counters that hear
// the doubling start and end.
class LootScreenTest : public AdRewardScreensTest {
 protected:
  // The row template has to be written before Open. The counters stand beside the screen in the
  // canvas, so the screen's two events can find them by id. The screen begins inactive, which
  // holds back its Start until Win has set the loot. Content begins 100 units high, a height no
  // test expects, so a matching height proves that the screen set it.
  LootScreenTest() {
    level.content.LinkShipped("assets");
    level.content.Write("templates/loot_row.json", R"({ "name": "Loot Row", "components": [
      { "type": "RectTransform", "_sizeDelta": [900, 275] },
      { "type": "InventoryCellUI", "_iconImage": "icon", "_countText": "count", "_nameText": "name", "_backImage": "back" } ],
      "children": [
        { "id": "back", "name": "Back", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
        { "id": "icon", "name": "Icon", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
        { "id": "name", "name": "Name", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
        { "id": "count", "name": "Count", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] })");
    Open("assets/ads/local_network.json", R"({ "id": "started", "name": "Started", "components": [ { "type": "CallCounter" } ] },
      { "id": "ended", "name": "Ended", "components": [ { "type": "CallCounter" } ] },
      { "name": "Loot Screen", "active": false, "components": [ { "type": "RectTransform" },
        { "type": "UICollectectedItemsInfo", "_data": "assets/items/storage.json", "_cellTemplate": "templates/loot_row.json",
          "_content": "content", "_loadingIcon": "loading", "_playIcon": "play",
          "OnDoublingStarted": [ { "target": "started", "component": "CallCounter", "operation": "Count" } ],
          "OnDoublingEnd": [ { "target": "ended", "component": "CallCounter", "operation": "Count" } ] } ],
        "children": [
          { "id": "content", "name": "Content", "components": [ { "type": "RectTransform", "_sizeDelta": [900, 100] } ] },
          { "id": "loading", "name": "Loading", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
          { "id": "play", "name": "Play", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] })");
  }

  // The level is won with this loot and the screen opens.
  void Win(std::vector<Inventory::ItemData> loot) {
    // The loot is stored before the screen is activated, since the rows are made from it as the
    // screen opens.
    LevelManager::Instance()->CollectedItems = std::move(loot);
    level.Named("Loot Screen").SetActive(true);
    level.Step(2);  // its Start, then a look at whether an ad is ready
  }
  UICollectectedItemsInfo& Screen() { return level.Get<UICollectectedItemsInfo>("Loot Screen"); }
  // What each row shows: the item's name and the count under it.
  std::vector<std::string> Rows() {
    // Reads the labels anew at each call, so calling it frame after frame follows a count that is
    // still moving.
    std::vector<std::string> rows;
    for (const auto& cell : Screen().Cells()) rows.push_back(cell->Name() + " " + cell->TextUI()->Value());
    return rows;
  }
  float ContentHeight() { return level.Get<engine::RectTransform>("Content").SizeDelta().y; }
  int Calls(const std::string& counter) { return level.Get<leveltest::CallCounter>(counter).calls; }
};

TEST_F(LootScreenTest, EachKindOfLootMakesARowOf275Units) {
  Win({{ItemName::Silver, 30}, {ItemName::Gear, 2}, {ItemName::Bulb, 1}});
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Silver 30", "Gear 2", "Bulb 1"}));
  // Three rows of 275 units: 3 * 275 = 825.
  EXPECT_EQ(ContentHeight(), 825.0f);
  EXPECT_EQ(level.Get<engine::RectTransform>("Content").SizeDelta().x, 900.0f) << "the width is kept";
  std::vector<float> tops;
  // The vertical position falls as rows are added, so row i sits at -275 * i.
  for (const auto& cell : Screen().Cells()) tops.push_back(cell->GetComponent<engine::RectTransform>()->AnchoredPosition().y);
  EXPECT_EQ(tops, (std::vector<float>{0.0f, -275.0f, -550.0f})) << "one row under the other";
}

TEST_F(LootScreenTest, ALevelWithoutLootMakesNoRows) {
  Win({});
  EXPECT_TRUE(Rows().empty());
  // The height drops from the authored 100 to 0, so an empty list is still laid out.
  EXPECT_EQ(ContentHeight(), 0.0f);
}

TEST_F(LootScreenTest, DoublingGrantsTheLootOnceAndCountsItUpOverOneSecondWhicheverFlagComesFirst) {
  network->ready = true;
  // The inventory already holds the 5 collected Silver, so doubling has to add just 5 more and end
  // at 10. A total of 15 would mean that both reports of the ad were paid out.
  GameManager::Inventory()->AddItem(ItemName::Silver, 5);  // as the victory granted it
  Win({{ItemName::Silver, 5}});
  EXPECT_EQ(level.Get<engine::Image>("Play").GetColor(), engine::Colors::White) << "an ad is ready";
  Screen().DoubleLoot();
  network->Play(true, true);  // closed, then paid: false, then true
  EXPECT_TRUE(Screen().Doubled());
  EXPECT_EQ(Calls("Started"), 1);
  // Checked with no step after the ad, so the grant is immediate and only the display takes time
  // to count up.
  EXPECT_EQ(GameManager::Inventory()->GetItemCount(ItemName::Silver), 10);

  std::vector<std::string> shown;
  // At 60 steps a second, 70 frames cover the one-second count with some to spare. Frame 57 is the
  // 58th step, about 0.97 s in, so the end event must not have fired yet.
  for (int frame = 0; frame < 70; ++frame) {
    level.Step();
    // The empty test comes first because back() may not be called on an empty vector. Repeats are
    // dropped, so the list shows that no number from 5 to 10 is skipped.
    if (shown.empty() || Rows()[0] != shown.back()) shown.push_back(Rows()[0]);
    if (frame == 57) {
      EXPECT_EQ(Calls("Ended"), 0) << "still counting";
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Silver 5", "Silver 6", "Silver 7", "Silver 8", "Silver 9", "Silver 10"}));
  EXPECT_EQ(Calls("Ended"), 1);

  // With an ad ready again, only the doubling already done can stop a second show.
  network->ready = true;
  Screen().DoubleLoot();
  EXPECT_EQ(network->shows, 1) << "the loot is doubled once";
  EXPECT_EQ(GameManager::Inventory()->GetItemCount(ItemName::Silver), 10);
}

}  // namespace
