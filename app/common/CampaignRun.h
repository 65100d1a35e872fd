#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/common/LevelRun.h"
#include "app/common/ProcessResources.h"

namespace app {

class PlayerDriver;
class WorldBootstrap;

// One level run of a campaign.
struct CampaignRunRecord {
  std::string scene;
  std::string result;     // "victory" or "defeat"
  float gameTime = 0.0f;  // scaled s from the start control to the end
  int kills = 0;
  std::vector<std::pair<std::string, int>> loot;  // a victory's, before any doubling
  bool lootDoubled = false;
  int stars = 0;          // a victory's
  std::string weapon;     // equipped at the start
  ProcessResources resources;  // as the run's level is left
};

struct CampaignReport {
  static constexpr int MaxTries = 3;  // per level

  std::vector<CampaignRunRecord> runs;
  int levelsWon = 0;
  // Empty when the campaign reached its goal; else why it ended (a stall, a missing scene, a level
  // lost MaxTries times).
  std::string error;
  // The saved progress at the end.
  int currentLevelIndex = 0;
  int lastLevelIndex = 0;
  int levelLoopNumber = 0;
  std::vector<std::pair<std::string, int>> stock;
  std::vector<std::string> weaponsOwned;
  float simulatedSeconds = 0.0f;  // of frames stepped
  float wallSeconds = 0.0f;

  bool Succeeded() const { return error.empty(); }
  std::string Summary() const;
  // One line of JSON: the runs, the final progress, the stock and the weapons.
  std::string ToJson() const;
};

// Plays the whole game headless as a player would, from the boot scene through the menu, the
// levels and their panels, the shop and the inventory, until `levels` levels have been won. Each
// frame lasts 1/60 s of simulated time. It ends early, with the reason in the report, when a level
// is lost MaxTries times in a row, when the next level's scene is not in the content, or when
// nothing moves on for StallSeconds on one screen, or when a level run is neither won nor lost
// within `longestRun` seconds of game time.
class CampaignRun {
 public:
  static constexpr float FrameSeconds = 1.0f / 60.0f;
  static constexpr float StallSeconds = 60.0f;  // of simulated time without progress
  static constexpr int DefaultLevels = 11;

  static constexpr float LongestRunSeconds = LevelRun::DefaultMaxGameTime;

  static CampaignReport Play(WorldBootstrap& bootstrap, int levels, PlayerDriver& player,
                             float longestRun = LongestRunSeconds);
};

}  // namespace app
