/*
 * Switches the level's panels in answer to the level manager's start and finish events. Awake
 * checks the panel references, Start subscribes, and the two handlers then show and hide panels,
 * with a routine for the timed steps after a victory.
 */
#include "game/ui/UIController.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/flow/LevelManager.h"
#include "game/ui/AuthoredReferences.h"

void UIController::Describe(engine::TypeBuilder<UIController>& type) {
  type.Field("_startUI", &UIController::_startUI)
      .Field("_levelProgressUI", &UIController::_levelProgressUI)
      .Field("_victoryUI", &UIController::_victoryUI)
      .Field("_loseUI", &UIController::_loseUI)
      .Field("_collectionUI", &UIController::_collectionUI)
      .Field("_skipCollectionMenu", &UIController::_skipCollectionMenu);
}

void UIController::Awake() {
  _complete = AuthoredReferences::AllSet(
      *this, "UIController",
      {{"_startUI", bool(_startUI)}, {"_levelProgressUI", bool(_levelProgressUI)}, {"_victoryUI", bool(_victoryUI)},
       {"_loseUI", bool(_loseUI)}, {"_collectionUI", bool(_collectionUI)}});
}

// Every object of the scene exists by now, the level manager included, wherever it is authored.
void UIController::Start() {
  LevelManager* level = LevelManager::Instance();
  // The handlers use the panels unchecked, so they are subscribed only when all references are
  // set.
  if (!_complete || !level) {
    if (_complete) engine::Log::Error("UIController on '", gameObject().Name(), "': the scene has no level run");
    return;
  }
  level->OnLevelStarted.Add(this, &UIController::OnLevelStarted);
  level->OnLevelFinished.Add(this, &UIController::OnLevelFinished);
}

void UIController::OnDestroy() {
  // Looked up again, since the level manager may be destroyed before this object.
  if (LevelManager* level = LevelManager::Instance()) {
    level->OnLevelStarted.Remove(this, &UIController::OnLevelStarted);
    level->OnLevelFinished.Remove(this, &UIController::OnLevelFinished);
  }
}

void UIController::OnLevelStarted() {
  _startUI->SetActive(false);
  _levelProgressUI->SetActive(true);
}

void UIController::OnLevelFinished(bool result) {
  _levelProgressUI->SetActive(false);
  _loseUI->SetActive(!result);
  // A defeat ends here with its panel shown; only a victory has timed steps to follow.
  if (result) StartRoutine(FinishLevel());
}

engine::Routine UIController::FinishLevel() {
  _victoryUI->SetActive(true);
  co_await engine::WaitForSeconds(VictoryBannerSeconds);
  if (_skipCollectionMenu) {
    // The level is looked up after the wait because it may have gone in those four seconds. On
    // this path the victory panel is left showing while the menu loads.
    if (LevelManager* level = LevelManager::Instance()) level->LoadMainMenu();
    co_return;
  }
  _victoryUI->SetActive(false);
  _collectionUI->SetActive(true);
}
