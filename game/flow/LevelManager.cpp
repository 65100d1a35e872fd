/*
 * Runs one level from its start to victory or defeat and then back to the main menu. Awake
 * prepares the application and the game state; Start begins preloading the next level and
 * subscribes to the player's death. A run ends in either ComplateLevel or FailLevel, and
 * _levelFinished lets only the first of them act. A death goes through WaitForRessurection, which
 * may offer a revival before it fails the level. Progress and items live in GameManager, so the
 * end of a run changes them there and then saves.
 */
#include "game/flow/LevelManager.h"

#include <filesystem>

#include "engine/content/SceneManager.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "game/actors/EntityStats.h"
#include "game/delivery/DownloadManager.h"
#include "game/delivery/SceneReference.h"
#include "game/flow/AdsResurrection.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelData.h"
#include "game/flow/LevelDataManager.h"
#include "game/level/LevelTask.h"
#include "game/level/LevelTaskManager.h"
#include "game/monetisation/AnalyticsEventsHandler.h"
#include "game/player/PlayerBehaviour.h"
#include "game/ui/MainMenuLoader.h"

using namespace engine;

LevelManager::LevelManager() = default;
LevelManager::~LevelManager() = default;

void LevelManager::Awake() {
  _instance = this;
  Application& application = Application::Of(world());
  application.SetTargetFrameRate(60);
  application.SetVSyncCount(0);
  application.SetSleepTimeout(Application::NeverSleep);
  _infoManager = world().FindObjectOfType<LevelTaskManager>(true);
  // Lets a level run without anything having loaded the game state before it; StartLevel and
  // ComplateLevel dereference the inventory without a null check.
  if (!GameManager::Initialized()) GameManager::Initialize();
}

void LevelManager::Start() {
  // Routines run from the first moment a behaviour is live, which Awake precedes.
  StartRoutine(PreloadNextLevel());
  _player = world().FindObjectOfType<PlayerBehaviour>();
  _resurrection = std::make_unique<AdsResurrection>(_player.Get(), *this);
  if (EntityStats* stats = _player ? _player->Stats() : nullptr) {
    stats->OnDied.Add(this, &LevelManager::HandlePlayerDeath);
  }
  // Puts the time scale back to 1, whatever it was before, and tells the listeners of OnResumed.
  ResumeGame();
}

void LevelManager::Update() {
  _finishTimer.Tick(Time().DeltaTime());
  if (_resurrection) _resurrection->LogicUpdate();
}

void LevelManager::OnDestroy() {
  if (EntityStats* stats = _player ? _player->Stats() : nullptr) {
    stats->OnDied.Remove(this, &LevelManager::HandlePlayerDeath);
  }
  // Another manager's Awake may already have put itself here, and its entry must stay.
  if (_instance.Get() == this) _instance = nullptr;
}

Routine LevelManager::PreloadNextLevel() {
  const LevelData* next = _currentLevel ? _currentLevel->NextLevel() : nullptr;
  if (!next) co_return;
  // For the log only: "assets/levels/desert_2.json" gives "desert_2". The download itself goes by
  // the scene key.
  const std::string name = std::filesystem::path(_currentLevel->NextLevelPath()).stem().string();
  Log::Info("Trying to download : ", name);
  DownloadManager* downloads = DownloadManager::Instance();
  if (!downloads) {
    Log::Info("No download manager: ", name, " is not preloaded");
    co_return;
  }
  // Held in a local so that the operation can still be asked for its status and error after the
  // wait.
  const ContentOperationPtr download =
      downloads->DownloadAssetDependencies(SceneReference(next->Scene()), std::string(DownloadManager::DefaultDescription));
  co_await *download;
  if (download->Status() == OperationStatus::Succeeded) {
    Log::Info(name, " loaded successfully.");
  } else {
    Log::Info(download->Error());
  }
}

int LevelManager::CurrentLevelIndex() {
  const ::LevelDataManager* levels = GameManager::LevelDataManager();
  // Before the game state exists this gives 0, the same value that stands for the tutorial.
  return levels ? levels->CurrentLevelIndex : 0;
}

int LevelManager::LevelLoopNumber() const {
  const ::LevelDataManager* levels = GameManager::LevelDataManager();
  return levels ? levels->LevelLoopNumber : 0;
}

float LevelManager::LevelProgress() const {
  const LevelTaskManager* tasks = _infoManager.Get();
  const LevelTask* task = tasks ? tasks->Task() : nullptr;
  return task ? task->GetTaskProgress() : 0.0f;
}

void LevelManager::StartLevel() {
  // Only the first call counts; a second would reset the silver count and the timer in mid-run.
  if (_levelStarted) return;
  _levelStarted = true;
  OnLevelStarted.Invoke();
  // The baseline for the silver earned: 40 here and 55 at the victory is reported as 15.
  _startSilverCount = GameManager::Inventory()->GetItemCount(ItemName::Silver);
  _finishTimer.Start();
  if (AnalyticsEventsHandler* analytics = AnalyticsEventsHandler::Instance) {
    analytics->SendStart(AnalyticsLevelNumber(), AnalyticsLevelName(), AnalyticsLevelType());
  }
}

void LevelManager::ComplateLevel() {
  if (_levelFinished) return;
  ::LevelDataManager& levels = *GameManager::LevelDataManager();
  ::Inventory& inventory = *GameManager::Inventory();
  // As they were before this victory moves them on.
  const int loopNumber = levels.LevelLoopNumber;
  // AdvanceOnVictory overwrites both values, while the analytics below must describe the level
  // just won. If the win wraps the chain, the loop number goes from 1 to 2 but 1 is reported.
  const int savedLevelIndex = levels.CurrentLevelIndex;
  if (_currentLevel) levels.AdvanceOnVictory(*_currentLevel);
  // Read while the run's items are still pending, before ApplyTempItems deals with them.
  CollectedItems = inventory.GetTempItems();
  inventory.ApplyTempItems();
  // Set before the listeners run, so that one of them calling ComplateLevel or FailLevel has no
  // effect.
  _levelFinished = true;
  // Comes after both the progress and the items have changed, so one save holds the two together,
  // and before the listeners, which may already rely on it.
  GameManager::SaveAllData();
  OnLevelFinished.Invoke(true);
  const int silver = inventory.GetItemCount(ItemName::Silver);
  AnalyticsEventsHandler* analytics = AnalyticsEventsHandler::Instance;
  if (!analytics) return;
  // Index 0 is the tutorial, which has its own event without a level number or silver.
  if (savedLevelIndex != 0) {
    analytics->SendEnd(AnalyticsLevelNumber(), AnalyticsLevelName(), AnalyticsLevelType(), loopNumber, true,
                       PlayTime(), silver - _startSilverCount);
  } else {
    analytics->SendTutorialEnd(AnalyticsLevelName(), AnalyticsLevelType(), loopNumber, true, PlayTime());
  }
}

void LevelManager::FailLevel() {
  // A run ends once: a defeat after a victory (a death during the 2 s before the offer, while
  // the goal was met) would take back what the victory granted and report both.
  if (_levelFinished) return;
  _levelFinished = true;
  // What was collected in a lost run is dropped. Nothing is saved here; LoadMainMenu does that
  // after the delay.
  GameManager::Inventory()->ClearTempItems();
  OnLevelFinished.Invoke(false);
  StartRoutine(LoadLevelDeleyed(MenuDelayAfterDefeat));
  if (AnalyticsEventsHandler* analytics = AnalyticsEventsHandler::Instance) {
    analytics->SendEnd(AnalyticsLevelNumber(), AnalyticsLevelName(), AnalyticsLevelType(), LevelLoopNumber(), false,
                       PlayTime(), 0);
  }
}

void LevelManager::HandlePlayerDeath() {
  // A death after the run has ended changes nothing. The routine tests the flag again, since the
  // level can be won while it waits.
  if (!_levelFinished) StartRoutine(WaitForRessurection());
}

Routine LevelManager::WaitForRessurection() {
  // Cleared once an offer has been made, so the next death fails the level at once.
  if (!_resurrectionRequired) {
    FailLevel();
    co_return;
  }
  co_await WaitForSeconds(RevivalOfferDelay);
  // Won in the meantime: there is nothing to revive for.
  if (_levelFinished) co_return;
  _resurrection->StartResurrection();
  // The game stands still while the offer is open. Update still calls LogicUpdate on the
  // resurrection in each frame it runs.
  SetTimeScale(0.0f);
  co_await WaitUntil([this] { return _resurrection->ResurrectionFinished(); });
  // Time runs again before the outcome is looked at, so both a revived player and the defeat
  // sequence continue at normal speed.
  SetTimeScale(1.0f);
  _resurrectionRequired = false;
  if (!_resurrection->Successful()) FailLevel();
}

Routine LevelManager::LoadLevelDeleyed(float delay) {
  co_await WaitForSeconds(delay);
  LoadMainMenu();
}

void LevelManager::PauseGame() {
  SetTimeScale(0.0f);
  _gamePaused = true;
  OnPaused.Invoke();
}

void LevelManager::ResumeGame() {
  SetTimeScale(1.0f);
  _gamePaused = false;
  OnResumed.Invoke();
}

void LevelManager::LoadMainMenu() {
  // The menu can be chosen from a paused game, and the time scale of 0 must not outlast the level.
  ResumeGame();
  GameManager::SaveAllData();
  MainMenuLoader::LoadMainMenu(world());
}

void LevelManager::SaveAll() { GameManager::SaveAllData(); }

int LevelManager::AnalyticsLevelNumber() const {
  const SceneManager* scenes = world().GetSystem<SceneManager>();
  // The active scene takes precedence over the level asset. The number is one less than the build
  // index, so build index 3 is reported as 2; with neither source it is -1.
  if (scenes && scenes->ActiveScene()) return scenes->ActiveSceneBuildIndex() - 1;
  return _currentLevel ? _currentLevel->BuildIndex() - 1 : -1;
}

std::string LevelManager::AnalyticsLevelName() const {
  // Always the build list's display name ("Desert 1"), never the key the scene is loaded by, also
  // for a level whose scene was built without being loaded; without a build list there is none.
  const SceneManager* scenes = world().GetSystem<SceneManager>();
  if (!scenes) return {};
  if (scenes->ActiveScene()) return std::string(scenes->ActiveSceneName());
  const SceneBuildEntry* scene = _currentLevel ? scenes->Settings().FindScene(_currentLevel->Scene()) : nullptr;
  return scene ? scene->name : std::string();
}

std::string LevelManager::AnalyticsLevelType() const {
  const LevelTaskManager* tasks = _infoManager.Get();
  const LevelTask* task = tasks ? tasks->Task() : nullptr;
  return task ? std::string(task->ToString()) : std::string();
}

void LevelManager::SetTimeScale(float scale) { world().Time().SetTimeScale(scale); }

void LevelManager::Describe(TypeBuilder<LevelManager>& type) {
  // The strings are the names content uses for the field and the operations, so renaming a method
  // must leave them unchanged.
  type.Field("_currentLevel", &LevelManager::_currentLevel)
      .Operation("StartLevel", &LevelManager::StartLevel)
      .Operation("PauseGame", &LevelManager::PauseGame)
      .Operation("ResumeGame", &LevelManager::ResumeGame)
      .Operation("LoadMainMenu", &LevelManager::LoadMainMenu)
      .Operation("SaveAll", &LevelManager::SaveAll);
}
