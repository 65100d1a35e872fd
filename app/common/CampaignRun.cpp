/*
 * Plays a campaign frame by frame until enough levels are won or something goes wrong, and reports
 * each finished run. Every frame lets the player act, steps the world, then looks at the scene,
 * the level and signs of progress. Any problem is put in the report's error, which ends the loop.
 * A run's record is opened when its level appears, filled in when the level finishes and normally
 * stored when the level is left. The report can then be written as text or as JSON.
 */
#include "app/common/CampaignRun.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/common/KillCounter.h"
#include "app/common/PlayerDriver.h"
#include "app/common/WorldBootstrap.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/services/delivery/ContentDelivery.h"
#include "game/delivery/DownloadManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelDataManager.h"
#include "game/flow/LevelManager.h"
#include "game/items/Inventory.h"
#include "game/items/ItemName.h"
#include "game/items/UsableWeapon.h"
#include "game/player/PlayerBehaviour.h"
#include "game/ui/LoadingMenu.h"
#include "game/ui/UICollectectedItemsInfo.h"
#include "game/ui/VictoryUI.h"

namespace app {

namespace {

// The panels and overlays a stalled screen is named by, when they are up.
constexpr std::array<std::string_view, 12> Overlays{
    "Start Panel",     "In-Level Panel",   "Victory Panel",     "Defeat Panel",      "Loot Panel",  "Pause Panel",
    "Revival Panel",   "Download Request", "Download Progress", "Download Error",    "Loading Panel", "Upgrade Panel"};

constexpr float PlayerMoveMark = 1.0f;  // m the character must cover to count as progress

// What counts as the game moving on: a change of any of these.
struct ProgressMark {
  const engine::SceneBuildEntry* scene = nullptr;
  const LevelManager* level = nullptr;
  bool started = false;
  bool finished = false;
  int kills = 0;
  float goal = 0.0f;
  int silver = 0;
  float download = 0.0f;
  engine::Vector3 player{0.0f};

  // The values must match exactly, but the player may drift by less than PlayerMoveMark. The other
  // mark stays where progress was last seen, so slow steps add up: three of 0.4 m in one direction
  // make 1.2 m and count as moving on.
  bool SameAs(const ProgressMark& other) const {
    return scene == other.scene && level == other.level && started == other.started && finished == other.finished &&
           kills == other.kills && goal == other.goal && silver == other.silver && download == other.download &&
           engine::Distance(player, other.player) < PlayerMoveMark;
  }
};

// Each step can be undone, so different inputs give different results. Zero stays zero.
std::uint64_t Mixed(std::uint64_t value) {  // splitmix64's finaliser
  value = (value ^ (value >> 30u)) * 0xbf58476d1ce4e5b9ULL;
  value = (value ^ (value >> 27u)) * 0x94d049bb133111ebULL;
  return value ^ (value >> 31u);
}

std::vector<std::pair<std::string, int>> Named(const std::vector<Inventory::ItemData>& items) {
  std::vector<std::pair<std::string, int>> named;
  for (const Inventory::ItemData& item : items) named.emplace_back(std::string(ToString(item.Name)), item.Count);
  return named;
}

class Campaign {
 public:
  Campaign(WorldBootstrap& bootstrap, int levels, PlayerDriver& player, float longestRun)
      : _bootstrap(bootstrap), _world(bootstrap.World()), _levels(levels), _longestRun(longestRun), _player(player) {}

  CampaignReport Play() {
    const auto wallStart = std::chrono::steady_clock::now();
    // Added before the start scene is opened, so that the first scene can be seeded like the later
    // ones.
    const engine::EventToken reseed =
        _bootstrap.Scenes().SceneBuilding.Add([this](const engine::SceneBuildEntry& scene) { Reseed(scene); });
    if (const engine::SceneBuildEntry* boot = _bootstrap.StartScene()) {
      if (!_bootstrap.OpenScene(*boot, CampaignRun::FrameSeconds)) {
        _report.error = "the start scene \"" + boot->key + "\" could not be opened (see the log)";
      }
    } else {
      _report.error = "the content has no scene to start at";
    }
    while (_report.error.empty() && !Done()) Frame();
    // The listener holds a pointer to this object, which lives only as long as the call to Play,
    // so it has to go before the return.
    _bootstrap.Scenes().SceneBuilding.Remove(reseed);
    // Stores the run of a level that finished but was still up when the loop ended. It must come
    // before the report is moved out.
    StopWatchingLevel();
    ReadFinalState();
    _report.wallSeconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - wallStart).count();
    return std::move(_report);
  }

 private:
  // The goal is met once the last level's victory has been left for the menu, which saves it.
  bool Done() const { return _report.levelsWon >= _levels && !LevelManager::Instance(); }

  // Each scene starts its random sequence afresh from the seed, the loop, the scene and the try, so
  // a level plays the same whatever was played before it in this process: a campaign continued
  // from its save in a new process gives the same runs as one that never stopped.
  void Reseed(const engine::SceneBuildEntry& scene) {
    const LevelDataManager* progress = GameManager::LevelDataManager();
    const auto loop = static_cast<std::uint64_t>(progress ? progress->LevelLoopNumber : 0);
    const auto found = _tries.find(scene.key);
    const auto tries = static_cast<std::uint64_t>(found == _tries.end() ? 0 : found->second);
    const auto index = static_cast<std::uint64_t>(scene.buildIndex);
    // The build index takes the lowest bits, the loop starts at bit 16 and the tries at bit 48.
    // Index 3, loop 1 and two defeats give 3 + 65536 + 2 * 2^48. The parts stay apart while the
    // index is below 65536 and the loop fits in 32 bits. Each defeat changes the number, so a
    // retry does not replay the sequence that lost.
    engine::Random::InitState(Mixed(_bootstrap.Seed() ^ Mixed(index | (loop << 16u) | (tries << 48u))));
  }

  void Frame() {
    _player.BeforeFrame(_world, CampaignRun::FrameSeconds);
    _world.Step(CampaignRun::FrameSeconds);
    _report.simulatedSeconds += CampaignRun::FrameSeconds;
    if (const DownloadManager* downloads = DownloadManager::Instance(); downloads && downloads->IsDownloading()) {
      // A real download takes real time: the loopback or remote server answers between frames.
      _bootstrap.Delivery().WaitForNetwork(std::chrono::milliseconds(2));
    }
    const engine::SceneBuildEntry* scene = _bootstrap.Scenes().ActiveScene();
    // The scene is noted before the level is watched, because a new run record takes its name from
    // _scene.
    if (scene != _scene) EnterScene(scene);
    // A missing next level has already been reported, and the checks below must not replace that
    // message.
    if (!_report.error.empty()) return;
    WatchLevel();
    CheckProgress(scene);
  }

  void EnterScene(const engine::SceneBuildEntry* scene) {
    _scene = scene;
    if (const LoadingMenu* menu = _world.FindObjectOfType<LoadingMenu>()) CheckNextLevel(*menu);
  }

  // A level that is not in the content would only show up as a failed load in the menu.
  void CheckNextLevel(const LoadingMenu& menu) {
    // Once enough levels are won the next one will not be played, so it need not exist.
    if (_report.levelsWon >= _levels) return;
    const std::optional<SceneReference> next = menu.GetNextLevel();
    const int index = GameManager::LevelDataManager()->CurrentLevelIndex;
    if (!next) {
      _report.error = "the level catalogue has no level with build index " + std::to_string(index);
      return;
    }
    const engine::SceneBuildEntry* entry = _bootstrap.Settings().FindScene(next->ScenePath());
    std::error_code error;
    const bool authored = entry && std::filesystem::is_regular_file(_bootstrap.ContentDir() / entry->path, error);
    // A scene without a local file is acceptable when a content server is there to deliver it.
    if (authored || _bootstrap.Delivery().HasContentServer()) return;
    _report.error = "the next level's scene \"" + next->ScenePath() + "\" (build index " + std::to_string(index) +
                    ") is missing: " + (entry ? (_bootstrap.ContentDir() / entry->path).string() + " does not exist"
                                              : std::string("the build list does not name it"));
  }

  void WatchLevel() {
    LevelManager* level = LevelManager::Instance();
    // A different level manager, or none, closes the old run before a new one is opened.
    if (level != _level.Get()) {
      StopWatchingLevel();
      if (level) StartWatchingLevel(*level);
    }
    if (!level) return;
    if (level->LevelStarted() && !_startedAt) {
      _startedAt = _world.Time().TimeAsDouble();
      // Read once, at the start of the run, so equipping another weapon later does not change the
      // record.
      _record.weapon = std::string(ToString(GameManager::Inventory()->EquipedWeapon));
    }
    if (_startedAt && !_finished) _kills->Watch(_world);
    // Kills and steps keep counting as progress in a fight that can go on for ever (a mother the
    // equipped weapon never reaches), so a run is also bounded by its game time.
    if (_startedAt && !_finished && _world.Time().TimeAsDouble() - *_startedAt > _longestRun) {
      _report.error = _record.scene + " was neither won nor lost in " + std::to_string(static_cast<int>(_longestRun)) +
                      " s of game time";
    }
    // The loot can be doubled only after the victory, so this keeps looking until the level is
    // left. Once seen it stays set, even if the loot panel goes away.
    if (_finished && _record.result == "victory" && !_record.lootDoubled) {
      const UICollectectedItemsInfo* loot = _world.FindObjectOfType<UICollectectedItemsInfo>();
      _record.lootDoubled = loot && loot->Doubled();
    }
  }

  void StartWatchingLevel(LevelManager& level) {
    _level = &level;
    _record = CampaignRunRecord{};
    _record.scene = _scene ? _scene->key : std::string();
    _startedAt.reset();
    _finished = false;
    _kills.emplace();
    // The token is kept so that StopWatchingLevel can remove this listener, which points at the
    // campaign.
    _finishedToken = level.OnLevelFinished.Add([this](bool won) { Finish(won); });
  }

  void StopWatchingLevel() {
    // The level may be gone already, and then there is no listener left to remove.
    if (LevelManager* level = _level.Get()) level->OnLevelFinished.Remove(_finishedToken);
    // Only a finished run is stored; a level left before its end leaves no record. The flag is
    // cleared afterwards, so a second call stores nothing twice.
    if (_finished) Record();
    _level = nullptr;
    _finished = false;
  }

  void Record() {
    // Measured when the run is stored, which for most endings is as the level is left, not at the
    // moment it was won or lost.
    _record.resources = ProcessResources::Measure(_world);
    _report.runs.push_back(_record);
  }

  // Called by the level's own event with the outcome. It fills in the record but leaves storing it
  // to StopWatchingLevel, so that a later doubling of the loot still gets in.
  void Finish(bool won) {
    _finished = true;
    _record.result = won ? "victory" : "defeat";
    const double now = _world.Time().TimeAsDouble();
    // A run started at 12.5 s and finished at 80 s lasts 67.5 s. One that finished without a noted
    // start lasts 0.
    _record.gameTime = static_cast<float>(now - _startedAt.value_or(now));
    _record.kills = _kills ? _kills->Kills() : 0;
    if (won) {
      // Copied at the victory and not updated afterwards; a doubling shows only in lootDoubled.
      _record.loot = Named(_level->CollectedItems);
      if (const VictoryUI* victory = _world.FindObjectOfType<VictoryUI>(true)) _record.stars = victory->GetStarsCount();
      ++_report.levelsWon;
      // A win ends the row of defeats, so the limit counts only losses without a win of the same
      // scene between them.
      _tries.erase(_record.scene);
      return;
    }
    if (++_tries[_record.scene] >= CampaignReport::MaxTries) {
      Record();
      // The record was stored just above, and clearing the flag keeps StopWatchingLevel from
      // storing it again.
      _finished = false;
      _report.error = _record.scene + " was lost " + std::to_string(CampaignReport::MaxTries) + " times in a row";
    }
  }

  // Compares this frame with the last frame that showed progress. A manager that does not exist
  // leaves its default in the mark, so its appearing with other values counts as progress as well.
  void CheckProgress(const engine::SceneBuildEntry* scene) {
    ProgressMark mark;
    mark.scene = scene;
    if (const LevelManager* level = LevelManager::Instance()) {
      mark.level = level;
      mark.started = level->LevelStarted();
      mark.finished = level->LevelFinished();
      mark.goal = level->LevelProgress();
    }
    mark.kills = _kills ? _kills->Kills() : 0;
    if (const Inventory* inventory = GameManager::Inventory()) mark.silver = inventory->GetItemCount(ItemName::Silver);
    if (const DownloadManager* downloads = DownloadManager::Instance()) mark.download = downloads->Progress();
    if (const PlayerBehaviour* player = PlayerBehaviour::Instance()) mark.player = player->transform().Position();
    if (!mark.SameAs(_mark)) {
      // The mark is replaced only on progress. Replacing it every frame would compare neighbouring
      // frames, and a slow walk would look like standing still.
      _mark = mark;
      _since = 0.0f;
      return;
    }
    // Counts simulated time, so a slow machine does not bring the stall any closer.
    _since += CampaignRun::FrameSeconds;
    if (_since >= CampaignRun::StallSeconds) {
      _report.error = "stalled: nothing moved on for " + std::to_string(static_cast<int>(CampaignRun::StallSeconds)) +
                      " s on the screen " + ScreenName(scene);
    }
  }

  // Gives the scene's key in quotes and then the overlays that are active, as in "Menu" (Loot
  // Panel, Pause Panel). They come in the order of the world's objects, not of the list above.
  std::string ScreenName(const engine::SceneBuildEntry* scene) const {
    std::string name = "\"" + (scene ? scene->key : std::string("(none)")) + "\"";
    std::string shown;
    for (const auto& object : _world.Objects()) {
      const bool overlay = std::find(Overlays.begin(), Overlays.end(), object->Name()) != Overlays.end();
      if (overlay && object->ActiveInHierarchy()) shown += (shown.empty() ? "" : ", ") + object->Name();
    }
    return shown.empty() ? name : name + " (" + shown + ")";
  }

  void ReadFinalState() {
    const LevelDataManager* progress = GameManager::LevelDataManager();
    const Inventory* inventory = GameManager::Inventory();
    // Without these managers there is no progress to read, and the report keeps its default
    // values.
    if (!progress || !inventory) return;
    _report.currentLevelIndex = progress->CurrentLevelIndex;
    _report.lastLevelIndex = progress->LastLevelIndex;
    _report.levelLoopNumber = progress->LevelLoopNumber;
    for (int item = 0; item < ItemNameCount; ++item) {
      const int count = inventory->GetItemCount(static_cast<ItemName>(item));
      if (count != 0) _report.stock.emplace_back(std::string(ToString(static_cast<ItemName>(item))), count);
    }
    for (int weapon = 0; weapon < UsableWeaponCount; ++weapon) {
      const UsableWeapon kind = static_cast<UsableWeapon>(weapon);
      if (inventory->GetWeaponData(kind).Bought) _report.weaponsOwned.emplace_back(ToString(kind));
    }
  }

  WorldBootstrap& _bootstrap;
  engine::World& _world;
  int _levels;
  float _longestRun;  // game s a level run may take before the campaign gives up on it
  PlayerDriver& _player;
  CampaignReport _report;
  const engine::SceneBuildEntry* _scene = nullptr;
  engine::Ref<LevelManager> _level;
  engine::EventToken _finishedToken;
  CampaignRunRecord _record;
  // Empty until the level has started, which also keeps kills and the time limit from counting
  // before then.
  std::optional<double> _startedAt;  // world time as the start control started the run
  bool _finished = false;
  // Made anew for each level, so kills do not carry over from one run to the next. It outlives the
  // level until the next one appears.
  std::optional<KillCounter> _kills;
  std::map<std::string, int> _tries;  // defeats in a row, by scene
  ProgressMark _mark;
  float _since = 0.0f;  // s of simulated time since the last progress
};

}  // namespace

CampaignReport CampaignRun::Play(WorldBootstrap& bootstrap, int levels, PlayerDriver& player, float longestRun) {
  return Campaign(bootstrap, levels, player, longestRun).Play();
}

std::string CampaignReport::Summary() const {
  std::ostringstream text;
  text.setf(std::ios::fixed);
  // One decimal for the times and the speed; the counts are integers and are not affected.
  text.precision(1);
  for (const CampaignRunRecord& run : runs) {
    text << run.scene << ": " << run.result << " after " << run.gameTime << " s, " << run.kills << " kills, "
         << run.weapon;
    if (run.result == "victory") text << ", " << run.stars << (run.stars == 1 ? " star" : " stars");
    if (!run.loot.empty()) {
      text << ", loot:";
      for (const auto& [name, count] : run.loot) text << ' ' << name << ' ' << count;
      if (run.lootDoubled) text << " (doubled)";
    }
    text << "\n";
  }
  text << "campaign: " << levelsWon << (levelsWon == 1 ? " level" : " levels") << " won in " << runs.size()
       << (runs.size() == 1 ? " run" : " runs") << "; saved progress " << currentLevelIndex << ", loop "
       << levelLoopNumber << "; stock:";
  if (stock.empty()) text << " nothing";
  for (const auto& [name, count] : stock) text << ' ' << name << ' ' << count;
  text << "; weapons:";
  for (const std::string& weapon : weaponsOwned) text << ' ' << weapon;
  // 600 simulated seconds in 30 s give 20.0. Without any measured time the speed is shown as 0
  // instead of dividing by zero.
  const float speed = wallSeconds > 0.0f ? simulatedSeconds / wallSeconds : 0.0f;
  text << "\ncampaign speed: " << simulatedSeconds << " simulated s in " << wallSeconds << " s of wall-clock time ("
       << speed << " simulated s per s)";
  return text.str();
}

std::string CampaignReport::ToJson() const {
  // The ordered type writes the keys in the order they are added here, not sorted by name.
  nlohmann::ordered_json json;
  json["result"] = Succeeded() ? "completed" : "error";
  if (!Succeeded()) json["error"] = error;
  json["levels_won"] = levelsWon;
  // Set explicitly, so a campaign without runs writes an empty array and not null. The loot and
  // stock objects are prepared for the same reason.
  json["runs"] = nlohmann::ordered_json::array();
  for (const CampaignRunRecord& run : runs) {
    nlohmann::ordered_json entry;
    entry["scene"] = run.scene;
    entry["result"] = run.result;
    entry["game_time"] = run.gameTime;
    entry["kills"] = run.kills;
    entry["loot"] = nlohmann::ordered_json::object();
    for (const auto& [name, count] : run.loot) entry["loot"][name] = count;
    entry["loot_doubled"] = run.lootDoubled;
    entry["stars"] = run.stars;
    entry["weapon"] = run.weapon;
    entry["resident_kb"] = run.resources.residentKb;
    entry["open_files"] = run.resources.openFiles;
    entry["objects"] = run.resources.objects;
    json["runs"].push_back(std::move(entry));
  }
  // A list of pairs that each start with a string becomes a JSON object, not an array of arrays.
  json["progress"] = {{"current_level_index", currentLevelIndex},
                      {"last_level_index", lastLevelIndex},
                      {"level_loop", levelLoopNumber}};
  json["stock"] = nlohmann::ordered_json::object();
  for (const auto& [name, count] : stock) json["stock"][name] = count;
  json["weapons"] = weaponsOwned;
  json["simulated_seconds"] = simulatedSeconds;
  json["wall_seconds"] = wallSeconds;
  return json.dump();
}

}  // namespace app
