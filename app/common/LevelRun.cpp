/*
 * Drives one level frame by frame with a fixed time step and gathers what happened into a report.
 * Play opens the scene, subscribes to its events, then repeats the same cycle: the player acts,
 * the world steps, the watchers look for new objects. The level manager's finish event sets the
 * outcome, and the loop runs on for an epilogue before it stops. Subscriptions that point at
 * Play's locals are removed before the report is completed from the world's final state. The
 * report can then be written as a sentence or as JSON.
 */
#include "app/common/LevelRun.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/KillCounter.h"
#include "app/common/PlayerDriver.h"
#include "app/common/WorldBootstrap.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/services/ads/AdServices.h"
#include "game/actors/EntityStats.h"
#include "game/allies/BaseAllyBehaviour.h"
#include "game/allies/MeleeAllyBehaviour.h"
#include "game/flow/AdsResurrection.h"
#include "game/flow/LevelManager.h"
#include "game/items/ItemName.h"
#include "game/player/PlayerAimBehaviour.h"
#include "game/player/PlayerBehaviour.h"
#include "game/weapons/ShootingBehaviour.h"
#include "game/weapons/WeaponObject.h"

namespace app {

namespace {

// Long enough for the menu that follows a defeat.
constexpr float Epilogue = LevelManager::MenuDelayAfterDefeat + 0.5f;

// The name of the weapon in the player's hands, or empty without a player or a weapon.
std::string HeldWeapon() {
  // Each link of the chain may be missing, and a null is handed down to the end, where it becomes
  // an empty name.
  const PlayerBehaviour* player = PlayerBehaviour::Instance();
  const PlayerAimBehaviour* aim = player ? player->Aim() : nullptr;
  const ShootingBehaviour* shooting = aim ? aim->Shootig() : nullptr;
  const WeaponObject* weapon = shooting ? shooting->Weapon() : nullptr;
  return weapon ? std::string(ToString(weapon->Weapon())) : std::string();
}

// An unset victory means that the level never reported an end, which is a timeout and not a
// defeat. The values are read after the epilogue, so objects that left with their scene keep the
// report's defaults.
void ReadOutcome(LevelRunReport& report, std::optional<bool> victory) {
  report.result = !victory ? "timeout" : *victory ? "victory" : "defeat";
  if (const PlayerBehaviour* player = PlayerBehaviour::Instance(); player && player->Stats()) {
    report.playerHealth = player->Stats()->CurrentHealth();
  }
  // Read through the class and not the instance, so it is available even when the manager is gone.
  report.progress = LevelManager::CurrentLevelIndex();
  if (const LevelManager* level = LevelManager::Instance()) {
    report.goalProgress = level->LevelProgress();
    // Covers both a defeat and a timeout: neither reports loot.
    if (victory.value_or(false)) {
      for (const Inventory::ItemData& item : level->CollectedItems) {
        report.loot.emplace_back(std::string(ToString(item.Name)), item.Count);
      }
    }
  }
}

// The allies present at the start, with their kinds read while they certainly exist.
struct WatchedAlly {
  // Two handles to one ally: the reference tells whether it still exists, while the plain pointer
  // is only compared with the attackers in KillCounter and still finds its kills after it is gone.
  engine::Ref<BaseAllyBehaviour> ally;
  const EntityBehaviour* identity = nullptr;
  std::string kind;
};

std::vector<WatchedAlly> FindAllies(engine::World& world) {
  std::vector<BaseAllyBehaviour*> found;
  world.FindObjectsOfType(found);
  std::vector<WatchedAlly> allies;
  for (BaseAllyBehaviour* ally : found) {
    // The kind has to be settled now, since the cast needs a living object.
    allies.push_back({ally, ally, dynamic_cast<MeleeAllyBehaviour*>(ally) ? "melee" : "ranger"});
  }
  return allies;
}

void ReadAllies(LevelRunReport& report, const std::vector<WatchedAlly>& allies, const KillCounter& kills) {
  for (const WatchedAlly& watched : allies) {
    const BaseAllyBehaviour* ally = watched.ally.Get();
    // An ally that was destroyed, or has no stats, counts as dead.
    const bool alive = ally && ally->Stats() && !ally->Stats()->IsDead();
    report.allies.push_back({watched.kind, alive, kills.KillsBy(watched.identity)});
  }
}

// Counts the paid ads and the revival. The ad network and the revival offer appear during the
// scene's first frames (the ads manager and the level manager make them before their first
// frame), so it looks for them each frame until it has them.
class AdWatch {
 public:
  explicit AdWatch(LevelRunReport& report) : _report(report) {}

  void Watch(engine::World& world, LevelManager* level) {
    // The pointer doubles as the mark that the subscription is made, so the ad callback is added
    // once however many frames call Watch.
    if (!_ads) {
      _ads = world.GetSystem<engine::AdServices>();
      if (_ads) _watched = _ads->Network().OnRewardedReceived.Add([this](const std::string&, int) { ++_report.adsWatched; });
    }
    // The flag plays the same part for the revival offer, which may turn up in a later frame than
    // the ads.
    if (!_offerWatched && level && level->Resurrection()) {
      _offerWatched = true;
      _revived = level->Resurrection()->OnResurrected.Add([this] { _report.revived = true; });
    }
  }
  // The network outlives the scene; the offer goes with the level manager.
  void Stop(LevelManager* level) {
    // The callback holds this object, a local of Play, so it must not stay on a network that lives
    // longer.
    if (_ads) _ads->Network().OnRewardedReceived.Remove(_watched);
    if (level && level->Resurrection()) level->Resurrection()->OnResurrected.Remove(_revived);
  }

 private:
  LevelRunReport& _report;
  engine::AdServices* _ads = nullptr;
  engine::EventToken _watched;
  bool _offerWatched = false;
  engine::EventToken _revived;
};

}  // namespace

// The order matters: the scene is opened before anything in it is looked up, the subscriptions and
// the list of allies come before the first step, and the removals come before the locals they
// refer to go out of scope.
LevelRunReport LevelRun::Play(WorldBootstrap& bootstrap, const engine::SceneBuildEntry& scene, float maxGameTime,
                              PlayerDriver& player) {
  LevelRunReport report;
  report.scene = scene.key;
  report.seed = bootstrap.Seed();
  report.loaded = bootstrap.OpenScene(scene, FrameSeconds);
  // A failed load still returns a report with the scene and seed, and Summary and ToJson treat it
  // as an error.
  if (!report.loaded) return report;

  engine::World& world = bootstrap.World();
  report.weapon = HeldWeapon();
  std::optional<bool> victory;
  // The manager may be gone with its scene by the end (the menu after a defeat).
  const engine::Ref<LevelManager> level = LevelManager::Instance();
  // The callback writes to the local victory, so it is only valid until Play returns. Without a
  // manager victory stays unset and the run lasts until a limit.
  const engine::EventToken finished =
      level ? level->OnLevelFinished.Add([&victory](bool won) { victory = won; }) : engine::EventToken{};

  AdWatch ads(report);
  KillCounter kills;
  const std::vector<WatchedAlly> allies = FindAllies(world);
  // The clocks may already have advanced, so all times are measured as differences from here.
  const float gameStart = world.Time().Time();
  const float realStart = world.Time().RealtimeSinceStartup();
  std::optional<float> endedAt;  // real time
  for (;;) {
    const float gameTime = world.Time().Time() - gameStart;
    const float realTime = world.Time().RealtimeSinceStartup() - realStart;
    // Noted once, so the epilogue is counted from the first frame that sees the result.
    if (victory && !endedAt) endedAt = realTime;
    // Measured in real time, so the epilogue passes even if the game clock is frozen.
    if (endedAt && realTime - *endedAt >= Epilogue) break;
    // With a maxGameTime of 600 the run stops at 600 s of game time, or at 660 s of real time if
    // the game clock lags behind. Once the level has ended the limits no longer apply, so a late
    // victory still gets its whole epilogue.
    if (!endedAt && (gameTime >= maxGameTime || realTime >= maxGameTime + FrozenAllowance)) break;
    player.BeforeFrame(world, FrameSeconds);
    world.Step(FrameSeconds);
    // Comes after the step so that enemies born in this frame are subscribed to before the next
    // one can kill them.
    kills.Watch(world);
    ads.Watch(world, level.Get());
    ++report.frames;
  }
  // The reference is tested again because the manager may have gone during the epilogue, and its
  // event with it.
  if (level) level->OnLevelFinished.Remove(finished);
  ads.Stop(level.Get());

  // Includes the epilogue, so a finished run reads longer than the time to its victory or defeat.
  report.gameTime = world.Time().Time() - gameStart;
  report.realTime = world.Time().RealtimeSinceStartup() - realStart;
  report.kills = kills.Kills();
  ReadOutcome(report, victory);
  ReadAllies(report, allies, kills);
  return report;
}

std::string LevelRunReport::Summary() const {
  std::ostringstream text;
  if (!loaded) {
    text << "scene '" << scene << "' could not be loaded (see the log)";
    return text.str();
  }
  // Fixed notation with one decimal applies to all floats below, so 83.26 is written as 83.3.
  text.setf(std::ios::fixed);
  text.precision(1);
  // The cast cuts off and does not round: a goal progress of 0.758 is shown as 75%.
  text << scene << ": " << result << " after " << gameTime << " s of game time (" << frames << " frames), " << kills
       << " kills, player health " << playerHealth << ", goal " << static_cast<int>(goalProgress * 100.0f)
       << "%, saved progress " << progress;
  if (!weapon.empty()) text << ", weapon " << weapon;
  if (!loot.empty()) {
    text << ", loot:";
    for (const auto& [name, count] : loot) text << ' ' << name << ' ' << count;
  }
  if (adsWatched > 0) text << ", " << adsWatched << (adsWatched == 1 ? " ad" : " ads") << " watched";
  if (revived) text << ", revived once";
  for (const AllyRunReport& ally : allies) {
    text << ", " << ally.kind << " ally " << (ally.alive ? "alive" : "dead") << " with " << ally.kills << " kills";
  }
  return text.str();
}

std::string LevelRunReport::ToJson() const {
  nlohmann::ordered_json json;
  json["scene"] = scene;
  json["seed"] = seed;
  json["weapon"] = weapon;
  // A scene that did not load has an empty result, which is replaced here so that scripts find a
  // word in every case.
  json["result"] = loaded ? result : "error";
  json["game_time"] = gameTime;
  json["real_time"] = realTime;
  json["frames"] = frames;
  json["kills"] = kills;
  json["player_health"] = playerHealth;
  json["progress"] = progress;
  json["goal_progress"] = goalProgress;
  // Set before the loop so that a run without loot gives an empty object and not a missing key;
  // the allies' array below does the same.
  json["loot"] = nlohmann::ordered_json::object();
  for (const auto& [name, count] : loot) json["loot"][name] = count;
  json["allies"] = nlohmann::ordered_json::array();
  for (const AllyRunReport& ally : allies) {
    json["allies"].push_back({{"kind", ally.kind}, {"alive", ally.alive}, {"kills", ally.kills}});
  }
  json["ads_watched"] = adsWatched;
  json["revived"] = revived;
  // Called without an indent, dump puts everything on one line, and the ordered type keeps the
  // keys in the order set above.
  return json.dump();
}

}  // namespace app
