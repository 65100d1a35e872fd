#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/StopWatch.h"
#include "game/items/Inventory.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class AdsResurrection;
class LevelData;
class LevelTaskManager;
class PlayerBehaviour;

// One level run: from the player's start to victory, defeat or leaving for the main menu. It owns
// the run's flags and events, does the bookkeeping of victory (progress, loot, save, analytics)
// and defeat (loot dropped, the menu 4 s later), and offers one ad-paid revival per run: 2 s after
// the player's first death the game freezes while the offer counts 10 s of real time.
//
// Every other part starts, completes, fails, pauses and leaves a level only through it.
class LevelManager : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<LevelManager>& type);
  // Set when the manager is created; null once it is destroyed.
  static LevelManager* Instance() { return _instance.Get(); }
  // Whether actors may act: the run has started, or the scene has no level run at all (a test
  // arena, a menu backdrop), so nothing is waited for.
  static bool ActorsMayAct() {
    const LevelManager* manager = Instance();
    return !manager || manager->LevelStarted();
  }
  // Where LoadMainMenu goes.
  static constexpr std::string_view MainMenuScene = "menu";
  static constexpr float RevivalOfferDelay = 2.0f;  // s of game time between death and the offer
  static constexpr float MenuDelayAfterDefeat = 4.0f;  // s of game time

  LevelManager();
  ~LevelManager() override;

  engine::Event<> OnPaused;
  engine::Event<> OnResumed;
  engine::Event<> OnLevelStarted;
  // True for a victory. Fired once.
  engine::Event<bool> OnLevelFinished;

  // The loot of the run, in the order it was picked up; set at victory.
  std::vector<Inventory::ItemData> CollectedItems;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The saved progress: the level played next, and the loop through the chain.
  static int CurrentLevelIndex();
  int LevelLoopNumber() const;
  // Null when the content gave none.
  const LevelData* CurrentLevel() const { return _currentLevel.get(); }
  // Made before the first frame; null until then.
  AdsResurrection* Resurrection() const { return _resurrection.get(); }
  // The goal's progress, 0 to 1.
  float LevelProgress() const;

  bool LevelStarted() const { return _levelStarted; }
  bool LevelFinished() const { return _levelFinished; }
  bool GamePaused() const { return _gamePaused; }

  // The first call only.
  void StartLevel();
  // Victory; ignored once the run has ended.
  void ComplateLevel();
  // Defeat; ignored once the run has ended.
  void FailLevel();
  void PauseGame();
  void ResumeGame();
  // Saves and leaves for the main menu.
  void LoadMainMenu();
  void SaveAll();

 private:
  // Downloads the next level's content in the background; only log lines come of it.
  engine::Routine PreloadNextLevel();
  void HandlePlayerDeath();
  engine::Routine WaitForRessurection();
  engine::Routine LoadLevelDeleyed(float delay);
  // The level as analytics names it: the open scene's, or the authored level's without one.
  int AnalyticsLevelNumber() const;
  std::string AnalyticsLevelName() const;
  std::string AnalyticsLevelType() const;
  int PlayTime() const { return static_cast<int>(_finishTimer.Time()); }
  void SetTimeScale(float scale);

  static inline engine::Ref<LevelManager> _instance;
  std::shared_ptr<const LevelData> _currentLevel;
  engine::Ref<PlayerBehaviour> _player;
  engine::Ref<LevelTaskManager> _infoManager;
  std::unique_ptr<AdsResurrection> _resurrection;
  bool _resurrectionRequired = true;
  StopWatch _finishTimer{0.0f, false};  // scaled s of the run
  int _startSilverCount = 0;
  bool _levelStarted = false;
  bool _levelFinished = false;
  bool _gamePaused = false;
};
