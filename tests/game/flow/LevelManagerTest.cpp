/*
 * Plays level runs from opening to end and checks what each ending does to the loot, the saved
 * progress, the time scale and the reported analytics. The fixture copies the shipped level files
 * into the test's own content, and `Open` writes a scene around one of them and loads it through
 * the scene manager. Tests store a player's progress first, then start the run and end it by
 * killing the player or the mother. Events arrive in a vector shared with the recording sink,
 * while `SavedRecord` reads the save file itself, so memory and disk are checked apart.
 */
#include "game/flow/LevelManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/SceneManager.h"
#include "engine/core/FrameTime.h"
#include "engine/platform/Application.h"
#include "engine/services/AnalyticsServices.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/FileSocialSink.h"
#include "game/flow/AdsResurrection.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelDataManager.h"
#include "game/flow/SaveData.h"
#include "game/items/Inventory.h"
#include "game/player/PlayerBehaviour.h"
#include "tests/game/GameStateTest.h"
#include "tests/game/LevelScene.h"

using namespace engine;

namespace leveltest {
namespace {

// One reported event, held by value with its parameters in the order they were reported, so a test
// can check the order as well as the values.
struct RecordedEvent {
  std::string name;
  AnalyticsParameters parameters;

  // Keeps the reported order and any repeated key, so comparing with an expected list catches a
  // missing, extra or moved parameter.
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const AnalyticsParameter& parameter : parameters) keys.push_back(parameter.Key);
    return keys;
  }
  // Returns the first parameter with this key. A missing key marks the test as failed but does not
  // stop it; the 0 returned is only there to let the calling comparison go on.
  std::variant<std::int32_t, std::string> operator[](const std::string& key) const {
    for (const AnalyticsParameter& parameter : parameters) {
      if (parameter.Key == key) return parameter.Value;
    }
    ADD_FAILURE() << "no parameter " << key;
    return 0;
  }
};

class RecordingSink final : public AnalyticsSink {
 public:
  // The sink is handed over to the analytics system, so it writes into the fixture's vector by
  // reference and the tests can still read the events. The vector must outlive the sink.
  explicit RecordingSink(std::vector<RecordedEvent>& events) : _events(events) {}
  void ReportEvent(std::string_view name, const AnalyticsParameters& parameters) override {
    // The name comes as a view that may end with the call, so it is copied into a string.
    _events.push_back({std::string(name), parameters});
  }

 private:
  std::vector<RecordedEvent>& _events;
};

// Reads in binary mode so that the copy has the same bytes. A file that cannot be opened gives an
// empty string, with no error of its own.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A level run opened through the scene manager, as the game opens it: a player, a far-away mother
// as the goal, the analytics handler and the level manager of the shipped level `key`.
class LevelManagerTest : public GameStateTest {
 protected:
  // The content folder and the copied levels must be in place before a test opens a scene, since
  // the scene's `LevelManager` names its level by path.
  LevelManagerTest() {
    GameContent::SetFolder(DUSTLINE_CONTENT_ROOT);  // where levels look up their next level
    const std::filesystem::path shippedLevels = std::filesystem::path(DUSTLINE_CONTENT_ROOT) / "assets/levels";
    for (const auto& file : std::filesystem::directory_iterator(shippedLevels)) {
      // Only the file name is kept, so each level lands directly under assets/levels, the path
      // that `LevelObjects` writes into the scene.
      level.content.Write("assets/levels/" + file.path().filename().string(), ReadFile(file.path()));
    }
    // The scene a lost run returns to; the defeat test waits for its name to become active.
    level.content.Write("scenes/menu.json", R"({ "objects": [ { "name": "Menu" } ] })");
    level.world().AddSystem<AnalyticsServices>(std::make_unique<RecordingSink>(events),
                                               std::make_unique<FileSocialSink>());
    scenes = &level.world().AddSystem<SceneManager>(level.world(), *level.content.assets, level.content.project);
    GameManager::Initialize();
  }
  // The content folder is a static setting that outlives the fixture, so it is put back for the
  // tests that follow.
  ~LevelManagerTest() override { GameContent::ResetFolder(); }

  // The saved progress of a player about to play the level at `buildIndex`, with 100 silver.
  void Progress(int buildIndex, int loop) {
    // Sets the progress in memory and then writes it to disk, which gives the defeat test a file
    // to compare with. The 100 silver is the base for the later sums: 100 plus 30 found in the run
    // makes 130 on victory, and stays 100 on defeat.
    GameManager::LevelDataManager()->CurrentLevelIndex = buildIndex;
    GameManager::LevelDataManager()->LevelLoopNumber = loop;
    GameManager::Inventory()->AddItem(ItemName::Silver, 100);
    GameManager::SaveAllData();
  }

  // The objects of the shipped level `key`'s scene, a JSON list.
  static std::string LevelObjects(const std::string& key) {
    // Gives the objects separated by commas but without the enclosing brackets, which `Open` adds
    // for a scene file. The key appears only in the level path of the last object.
    return std::string(PoolerObject) + "," + PlayerObject + R"(,
      { "name": "Mother", "layer": "Enemy", "position": [0, 0, 50], "components": [
        { "type": "EntityStats", "_type": "Enemy", "_maxHealth": 100 },
        { "type": "MomBehaviour", "_points": 5, "_childTemplate": "templates/mob.json" } ] },
      { "name": "Goal", "components": [ { "type": "LevelTaskManager", "_levelTask": { "type": "DestroyMomTask" } } ] },
      { "name": "Analytics", "components": [ { "type": "AnalyticsEventsHandler" } ] },
      { "name": "Level", "components": [ { "type": "LevelManager", "_currentLevel": "assets/levels/)" + key + R"(.json" } ] })";
  }

  // Opens the scene and returns its level manager. The key must belong to a scene of the project,
  // because the result of `FindScene` is used without a check. The reference holds only while this
  // scene is open: after the change to the menu `Instance()` is null.
  LevelManager& Open(const std::string& key) {
    level.content.Write("scenes/" + key + ".json", "{ \"objects\": [" + LevelObjects(key) + "] }");
    const AsyncOperationPtr load = scenes->LoadSceneAsync(key);
    // The limit of five frames turns a load that does not finish into a failed check on the next
    // line instead of an endless loop.
    for (int frame = 0; frame < 5 && !load->IsDone(); ++frame) level.Step();
    EXPECT_EQ(scenes->ActiveSceneName(), level.content.project.FindScene(key)->name);
    level.Step();  // Start
    return *LevelManager::Instance();
  }

  // Searches from the newest event back and returns null if there is none. The pointer leads into
  // `events`, so use it before another event is reported: a growing vector may move its elements.
  const RecordedEvent* LastEvent(const std::string& name) const {
    for (auto event = events.rbegin(); event != events.rend(); ++event) {
      if (event->name == name) return &*event;
    }
    return nullptr;
  }
  int Count(const std::string& name) const {
    int count = 0;
    for (const RecordedEvent& event : events) count += event.name == name;
    return count;
  }
  // Parses the file on disk, not the managers' state. The check is an EXPECT because ASSERT cannot
  // be used in a function that returns a value; if reading fails, the test is marked as failed and
  // goes on with the record it has.
  SaveData SavedRecord() const {
    SaveData saved;
    std::string error;
    EXPECT_TRUE(saved.LoadFromJson(SaveFile(), error)) << error;
    return saved;
  }
  float TimeScale() { return level.world().Time().TimeScale(); }

  // Declared ahead of `level` and so destroyed after it, because the sink added to the level's
  // world refers to this vector.
  std::vector<RecordedEvent> events;
  LevelScene level;
  SceneManager* scenes = nullptr;
};

TEST_F(LevelManagerTest, VictoryGrantsTheLootAdvancesTheChainSavesFirstAndReports) {
  // An ordinary level, the tutorial with its own event and no silver count, and the last level,
  // whose victory wraps to index 2 and lifts the loop from 2 to 3. The tutorial starts at current
  // index 0 although its scene has index 1; winning it leads to 2. `keys` also decides which
  // values are checked further down.
  const struct {
    const char* key;
    int buildIndex;
    int loop;
    const char* event;
    std::vector<std::string> keys;
    int nextIndex;
    int loopAfter;
  } cases[] = {
      {"desert_1", 2, 1, "Level_Finished",
       {"level_number", "level_name", "level_type", "result", "time", "silver_count"}, 3, 1},
      {"tutorial", 0, 1, "Tutorial_Finished", {"level_number", "level_name", "level_type", "result", "time"}, 2, 1},
      {"city_3", 10, 2, "Level_Finished",
       {"level_number", "level_name", "level_type", "level_loop", "result", "time", "silver_count"}, 2, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // One fixture serves all three cases, so the state of the previous one is cleared here. The
    // save file goes before `Initialize`, so each case begins with no record on disk.
    GameManager::Reset();
    std::filesystem::remove(_folder.Path() / "SaveData.dat");
    GameManager::Initialize();
    events.clear();
    Progress(c.buildIndex, c.loop);
    LevelManager& manager = Open(c.key);

    int starts = 0;
    manager.OnLevelStarted.Add([&] { ++starts; });
    // The second call must change nothing: one `OnLevelStarted` and one analytics event are
    // expected.
    manager.StartLevel();
    manager.StartLevel();
    EXPECT_EQ(starts, 1);
    ASSERT_EQ(Count("Level_Started"), 1);
    const RecordedEvent& started = *LastEvent("Level_Started");
    EXPECT_EQ(started.Keys(), (std::vector<std::string>{"level_number", "level_name", "level_type"}));
    // The reported number is one less than the build index: index 1 gives 0 for the tutorial, 2
    // gives 1 for desert_1 and 10 gives 9 for city_3.
    const int levelNumber = level.content.project.FindScene(c.key)->buildIndex - 1;
    EXPECT_EQ(started["level_number"], (std::variant<std::int32_t, std::string>(levelNumber)));
    EXPECT_EQ(started["level_type"], (std::variant<std::int32_t, std::string>("DestroyMomTask")));

    // Loot of the run is held as temporary items until the outcome is known. Victory moves it into
    // the inventory, defeat drops it.
    GameManager::Inventory()->AddItemTemp(ItemName::Silver, 30);
    GameManager::Inventory()->AddItemTemp(ItemName::Gear, 2);
    // The fraction is chosen to tell cutting from rounding: 95.8 must be reported as 95, where
    // rounding would give 96.
    level.StepSeconds(95.8f);

    std::vector<bool> outcomes;
    int savedSilverAtEvent = 0;
    // The handler reads the save file while the event is being raised. Finding 130 silver there
    // shows that the loot was granted and written before listeners heard of the victory.
    manager.OnLevelFinished.Add([&](bool victory) {
      outcomes.push_back(victory);
      for (const Inventory::ItemData& item : SavedRecord().Items) {
        if (item.Name == ItemName::Silver) savedSilverAtEvent = item.Count;
      }
    });
    // No frame is stepped between this kill and the checks, so the victory has to be handled
    // within the kill itself.
    LevelScene::Kill(level.Named("Mother"));
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_TRUE(manager.LevelFinished());
    EXPECT_EQ(savedSilverAtEvent, 130) << "saved before OnLevelFinished";
    EXPECT_EQ(GameManager::Inventory()->GetItemCount(ItemName::Gear), 2);
    EXPECT_TRUE(GameManager::Inventory()->GetTempItems().empty());
    // The collected items stay readable after the temporary list has been emptied.
    EXPECT_EQ(manager.CollectedItems,
              (std::vector<Inventory::ItemData>{{ItemName::Silver, 30}, {ItemName::Gear, 2}}));
    EXPECT_EQ(manager.LevelProgress(), 1.0f);
    const SaveData saved = SavedRecord();
    EXPECT_EQ(saved.LevelData.LastLevelIndex, level.content.project.FindScene(c.key)->buildIndex);
    EXPECT_EQ(saved.LevelData.CurrentLevelIndex, c.nextIndex);
    EXPECT_EQ(saved.LevelData.LevelLoopNumber, c.loopAfter);

    const RecordedEvent* finished = LastEvent(c.event);
    ASSERT_NE(finished, nullptr);
    // The sum over both names shows that the tutorial's event replaces the ordinary one instead of
    // joining it.
    EXPECT_EQ(Count("Level_Finished") + Count("Tutorial_Finished"), 1);
    EXPECT_EQ(finished->Keys(), c.keys);
    EXPECT_EQ((*finished)["result"], (std::variant<std::int32_t, std::string>("Victory")));
    EXPECT_EQ((*finished)["time"], (std::variant<std::int32_t, std::string>(95))) << "95.8 s, the fraction dropped";
    if (c.keys.back() == "silver_count") {
      EXPECT_EQ((*finished)["silver_count"], (std::variant<std::int32_t, std::string>(30)));
    }
    // The fourth key is the loop only in the city_3 case, which was played in loop 2. The event
    // must say 2 although the saved record already holds 3.
    if (c.keys[3] == "level_loop") {
      EXPECT_EQ((*finished)["level_loop"], (std::variant<std::int32_t, std::string>(c.loop)))
          << "the loop before the rise";
    }

    manager.ComplateLevel();
    manager.FailLevel();
    EXPECT_EQ(outcomes.size(), 1u) << "a run ends once";
  }
}

TEST_F(LevelManagerTest, ALevelBuiltWithoutLoadingItsSceneReportsTheDisplayNameToo) {
  Progress(2, 1);
  // `Build` creates the objects without the scene manager, so the level's name cannot come from a
  // scene loaded by it.
  level.Build(LevelObjects("desert_1"));
  level.Step();
  LevelManager::Instance()->StartLevel();
  const RecordedEvent* started = LastEvent("Level_Started");
  ASSERT_NE(started, nullptr);
  EXPECT_EQ((*started)["level_name"], (std::variant<std::int32_t, std::string>("Desert 1"))) << "not the key";
}

TEST_F(LevelManagerTest, DeathFreezesTheGameForTheOfferWhichRunsOutInRealTimeAndTheRunIsLost) {
  Progress(2, 1);
  // Kept as text, so the check after the defeat notices a change to even one byte of the file.
  const std::string savedBefore = SaveFile();
  LevelManager& manager = Open("desert_1");
  const Application& application = Application::Of(level.world());
  EXPECT_EQ(application.TargetFrameRate(), 60);
  EXPECT_EQ(application.VSyncCount(), 0);
  EXPECT_EQ(application.SleepTimeout(), Application::NeverSleep);
  manager.StartLevel();
  GameManager::Inventory()->AddItemTemp(ItemName::Silver, 30);
  AdsResurrection& offer = *manager.Resurrection();
  std::vector<std::string> order;
  offer.OnStarted.Add([&] { order.push_back("offer"); });
  offer.OnCanceled.Add([&] { order.push_back("canceled"); });
  offer.OnFinished.Add([&] { order.push_back("finished"); });
  manager.OnLevelFinished.Add([&](bool victory) { order.push_back(victory ? "victory" : "defeat"); });

  LevelScene::Kill(level.Named("Player"));
  // The offer is due 2 s after the death. The run stops two frames short of that, where nothing
  // may have happened yet, then takes three frames to cross the mark, so a rounding error of one
  // frame does no harm.
  level.StepSeconds(2.0f - 2 * engine::testing::TestWorld::FrameSeconds);
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(TimeScale(), 1.0f);
  level.Step(3);
  EXPECT_EQ(order, std::vector<std::string>{"offer"});
  EXPECT_EQ(TimeScale(), 0.0f) << "frozen while the offer runs";

  level.StepSeconds(9.8f);
  EXPECT_EQ(order.size(), 1u);
  EXPECT_NEAR(offer.ResurrectionTime(), 9.8f, 0.05f) << "real time runs at time scale 0";
  // The countdown ends at 10 s, about 0.2 s from here. The frame limit keeps the loop finite if
  // the run does not end.
  for (int frame = 0; frame < 30 && !manager.LevelFinished(); ++frame) level.Step();
  EXPECT_NEAR(offer.ResurrectionTime(), 10.0f, 0.02f);
  // The run and the offer both notice the countdown's end in this frame.
  ASSERT_EQ(order.size(), 4u);
  // The defeat may come before, between or after the two offer events, so it is taken out before
  // the others are compared: canceled has to come before finished. The size check above makes
  // `begin() + 1` valid.
  std::vector<std::string> ending(order.begin() + 1, order.end());
  std::erase(ending, "defeat");
  EXPECT_EQ(ending, (std::vector<std::string>{"canceled", "finished"}));
  EXPECT_NE(std::find(order.begin(), order.end(), "defeat"), order.end());
  EXPECT_TRUE(manager.LevelFinished());
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_TRUE(GameManager::Inventory()->GetTempItems().empty()) << "the run's loot is lost";
  EXPECT_EQ(GameManager::Inventory()->GetItemCount(ItemName::Silver), 100);
  EXPECT_EQ(SaveFile(), savedBefore) << "a defeat saves nothing";
  const RecordedEvent* finished = LastEvent("Level_Finished");
  ASSERT_NE(finished, nullptr);
  // A defeat in an ordinary level reports no silver count, unlike a victory there.
  EXPECT_EQ(finished->Keys(), (std::vector<std::string>{"level_number", "level_name", "level_type", "result", "time"}));
  EXPECT_EQ((*finished)["result"], (std::variant<std::int32_t, std::string>("Defeat")));
  EXPECT_LE(std::get<std::int32_t>((*finished)["time"]), 2) << "the frozen offer adds no play time";

  // The same method for the 4 s before the menu: three frames short the level with index 2 is
  // still active, and six more frames leave room for the change of scene.
  level.StepSeconds(4.0f - 3 * engine::testing::TestWorld::FrameSeconds);
  EXPECT_EQ(scenes->ActiveSceneBuildIndex(), 2);
  level.Step(6);
  EXPECT_EQ(scenes->ActiveSceneName(), "Menu") << "4 s after the defeat";
  EXPECT_EQ(LevelManager::Instance(), nullptr);
  const SaveData saved = SavedRecord();
  EXPECT_EQ(saved.Items, (std::vector<Inventory::ItemData>{{ItemName::Silver, 100}}));
  EXPECT_EQ(saved.LevelData.CurrentLevelIndex, 2);
}

TEST_F(LevelManagerTest, ARevivedPlayerFightsOnAndASecondDeathLosesAtOnce) {
  Progress(2, 1);
  LevelManager& manager = Open("desert_1");
  manager.StartLevel();
  AdsResurrection& offer = *manager.Resurrection();
  std::vector<std::string> order;
  offer.OnResurrected.Add([&] { order.push_back("revived"); });
  offer.OnFinished.Add([&] { order.push_back("finished"); });
  GameObject& player = level.Named("Player");

  LevelScene::Kill(player);
  // Just past the 2 s wait, so the offer is open and time stands still.
  level.StepSeconds(2.1f);
  ASSERT_EQ(TimeScale(), 0.0f);
  level.StepSeconds(3.0f);
  offer.PauseRessurection();  // an ad plays
  // With the 3 s before the pause this makes 23 s, more than twice the countdown of 10 s, so a
  // countdown that kept running would have finished.
  level.StepSeconds(20.0f);
  EXPECT_FALSE(offer.ResurrectionFinished()) << "the countdown waits while the ad plays";
  // Works from the paused state, and both events are raised within the call. The time scale is
  // checked only after one more frame.
  offer.Resurrect();
  EXPECT_EQ(order, (std::vector<std::string>{"revived", "finished"}));
  EXPECT_FALSE(player.GetComponent<EntityStats>()->IsDead());
  level.Step();
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_FALSE(manager.LevelFinished());

  LevelScene::Kill(player);
  EXPECT_TRUE(manager.LevelFinished()) << "one offer per run: no 2 s wait either";
  EXPECT_EQ(Count("Level_Finished"), 1);
}

TEST_F(LevelManagerTest, AGoalMetBeforeTheOfferKeepsTheVictory) {
  Progress(2, 1);
  LevelManager& manager = Open("desert_1");
  manager.StartLevel();
  std::vector<bool> outcomes;
  manager.OnLevelFinished.Add([&](bool victory) { outcomes.push_back(victory); });
  int offers = 0;
  manager.Resurrection()->OnStarted.Add([&] { ++offers; });

  LevelScene::Kill(level.Named("Player"));
  // Half of the 2 s wait: the player is dead but the offer has not opened, so the goal can still
  // be met.
  level.StepSeconds(1.0f);
  LevelScene::Kill(level.Named("Mother"));  // a last shot still in flight
  // Longer than the remaining 1 s of the wait and a full 10 s offer together, so a late offer or a
  // second outcome would show.
  level.StepSeconds(15.0f);
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  EXPECT_EQ(offers, 0);
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_EQ(GameManager::LevelDataManager()->CurrentLevelIndex, 3);
}

}  // namespace
}  // namespace leveltest
