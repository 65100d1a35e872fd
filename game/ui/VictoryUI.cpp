/*
 * Lights a row of star objects one by one when the level finishes. Start subscribes to the level
 * manager, whose event starts a routine that counts the stars once, before its first wait.
 */
#include "game/ui/VictoryUI.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/flow/LevelManager.h"
#include "game/player/PlayerAimBehaviour.h"

void VictoryUI::Describe(engine::TypeBuilder<VictoryUI>& type) { type.Field("_stars", &VictoryUI::_stars); }

void VictoryUI::Start() {
  _playerAim = world().FindObjectOfType<PlayerAimBehaviour>();
  if (LevelManager* level = LevelManager::Instance()) level->OnLevelFinished.Add(this, &VictoryUI::ProcessLevelFinish);
}

void VictoryUI::OnDestroy() {
  if (LevelManager* level = LevelManager::Instance()) level->OnLevelFinished.Remove(this, &VictoryUI::ProcessLevelFinish);
}

// The stars are lit on a defeat too, behind the hidden victory panel: nothing shows them then.
void VictoryUI::ProcessLevelFinish(bool /*flag*/) { StartRoutine(ShowStars()); }

int VictoryUI::GetStarsCount() const {
  // Without an aim component no deaths are counted. One dead ally leaves 2 stars, and five leave 0
  // rather than -2.
  const int deadAllies = _playerAim ? _playerAim->DeadAllyCount() : 0;
  return std::max(0, MaxStars - deadAllies);
}

engine::Routine VictoryUI::ShowStars() {
  // A shorter authored list caps the count, which keeps the index below in range.
  const int count = std::min(GetStarsCount(), static_cast<int>(_stars.size()));
  for (int star = 0; star < count; ++star) {
    // An unset entry is skipped but still takes its interval.
    if (engine::GameObject* object = _stars[static_cast<std::size_t>(star)].Get()) object->SetActive(true);
    co_await engine::WaitForSeconds(StarInterval);
  }
}
