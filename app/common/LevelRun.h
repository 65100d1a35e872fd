#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {
struct SceneBuildEntry;
}

namespace app {

class PlayerDriver;
class WorldBootstrap;

// One of the player's allies at the end of a run.
struct AllyRunReport {
  std::string kind;  // "melee" or "ranger"
  bool alive = false;
  int kills = 0;     // enemies whose last blow was this ally's
};

struct LevelRunReport {
  bool loaded = false;
  std::string scene;
  std::string weapon;        // what the player held when the run began; empty without a player
  std::uint64_t seed = 0;
  std::string result;        // "victory", "defeat" or "timeout"
  float gameTime = 0.0f;     // scaled s
  float realTime = 0.0f;     // unscaled s: the revival offer counts here while the game is frozen
  int frames = 0;
  int kills = 0;
  float playerHealth = 0.0f;
  int progress = 0;          // the saved level index after the run
  float goalProgress = 0.0f;  // 0 to 1
  std::vector<std::pair<std::string, int>> loot;  // item name, count; a victory's only
  std::vector<AllyRunReport> allies;               // in scene order
  int adsWatched = 0;   // rewarded ads that played to their end and paid
  bool revived = false;  // an ad revived the player

  std::string Summary() const;
  // One line of JSON with every field, for scripts and balancing.
  std::string ToJson() const;
};

// Plays a level headless from its first frame to its end: victory, defeat, or the time limit. Each
// frame lasts exactly 1/60 s of simulated real time, so a run with a given seed replays exactly,
// the revival countdown included. After the end it plays on until what the end sets off (the menu
// after a defeat) has happened. A scene without a level run plays until the limit.
class LevelRun {
 public:
  static constexpr float FrameSeconds = 1.0f / 60.0f;
  static constexpr float DefaultMaxGameTime = 600.0f;
  // Beyond the game-time limit, the real time a frozen game may spend (the revival offer).
  static constexpr float FrozenAllowance = 60.0f;

  static LevelRunReport Play(WorldBootstrap& bootstrap, const engine::SceneBuildEntry& scene, float maxGameTime,
                             PlayerDriver& player);
};

}  // namespace app
