/*
 * Start takes the current level and launches one routine, which marks the stage first and shows
 * the goal's panel after the delay. The level is read only before the wait and the task manager
 * only after it, so the two parts do not depend on each other: without a level the indicators stay
 * as they are, yet a panel can still appear.
 */
#include "game/ui/UITaskVisualizer.h"

#include "engine/animation/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/flow/LevelData.h"
#include "game/flow/LevelManager.h"
#include "game/level/LevelTaskManager.h"
#include "game/level/LevelTasksType.h"

using namespace engine;

void UITaskVisualizer::Describe(TypeBuilder<UITaskVisualizer>& type) {
  type.Field("_indicators", &UITaskVisualizer::_indicators)
      .Field("_clearingAreaUI", &UITaskVisualizer::_clearingAreaUI)
      .Field("_runningUI", &UITaskVisualizer::_runningUI)
      .Field("_taskShowingDeley", &UITaskVisualizer::_taskShowingDeley);
}

void UITaskVisualizer::Start() {
  const LevelManager* level = LevelManager::Instance();
  _currentLevel = level ? level->CurrentLevel() : nullptr;
  StartRoutine(ShowTask());
}

Routine UITaskVisualizer::ShowTask() {
  if (_currentLevel) ShowStage(_currentLevel->Stage());
  co_await WaitForSeconds(_taskShowingDeley);
  const LevelTaskManager* goal = LevelTaskManager::Instance();
  if (!goal) co_return;
  const LevelTasksType kind = goal->TaskType();
  if (kind == LevelTasksType::Running && _runningUI) _runningUI->SetActive(true);
  if (kind == LevelTasksType::ClearingArea && _clearingAreaUI) _clearingAreaUI->SetActive(true);
}

// Stages count from 1. For stage 2, indicator 0 is left alone, 1 gets the trigger and 2 is
// disabled. Stage 0 disables each of the first three and triggers none, and stage 4 changes
// nothing.
void UITaskVisualizer::ShowStage(int stage) {
  for (int i = 0; i < 3 && i < static_cast<int>(_indicators.size()); ++i) {
    Image* indicator = _indicators[static_cast<std::size_t>(i)].Get();
    if (!indicator) continue;
    if (i > stage - 1) indicator->SetEnabled(false);
    if (i == stage - 1) {
      if (Animator* animator = indicator->GetComponent<Animator>()) animator->SetTrigger("Deleyed");
    }
  }
}
