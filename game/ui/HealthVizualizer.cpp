/*
 * Drives two overlay animators from the player's health events. A hit chooses the overlay by the
 * health left and records it in _current; a heal reads _current to decide which overlay to leave
 * and whether another follows. The subscriptions to the player and the level last until OnDestroy.
 */
#include "game/ui/HealthVizualizer.h"

#include "engine/animation/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/actors/EntityStats.h"
#include "game/flow/LevelManager.h"
#include "game/player/PlayerBehaviour.h"

using namespace engine;

namespace {

void Trigger(const Ref<Animator>& overlay, std::string_view name) {
  if (Animator* animator = overlay.Get()) animator->SetTrigger(name);
}

}  // namespace

void HealthVizualizer::Describe(TypeBuilder<HealthVizualizer>& type) {
  type.Field("_step1", &HealthVizualizer::_step1).Field("_step2", &HealthVizualizer::_step2);
}

void HealthVizualizer::Awake() {
  const PlayerBehaviour* player = world().FindObjectOfType<PlayerBehaviour>(true);
  _player = player ? player->Stats() : nullptr;
  if (EntityStats* stats = _player.Get()) {
    stats->OnDamageTaken.Add(this, &HealthVizualizer::HandleHit);
    stats->OnHealed.Add(this, &HealthVizualizer::HandleHeal);
    stats->OnDied.Add(this, &HealthVizualizer::HandleDeath);
  }
}

void HealthVizualizer::Start() {
  if (LevelManager* level = LevelManager::Instance()) level->OnLevelFinished.Add(this, &HealthVizualizer::HandleLevelFinished);
}

void HealthVizualizer::OnDestroy() {
  if (EntityStats* stats = _player.Get()) {
    stats->OnDamageTaken.Remove(this, &HealthVizualizer::HandleHit);
    stats->OnHealed.Remove(this, &HealthVizualizer::HandleHeal);
    stats->OnDied.Remove(this, &HealthVizualizer::HandleDeath);
  }
  if (LevelManager* level = LevelManager::Instance()) level->OnLevelFinished.Remove(this, &HealthVizualizer::HandleLevelFinished);
}

void HealthVizualizer::HandleHit() {
  // Raised before the death check, so the fatal hit is reported too, though it enters no overlay.
  OnHitted.Invoke();
  const EntityStats& stats = *_player;
  if (stats.IsDead()) return;
  // With a maximum of 5, a health of 3.5 enters the heavy overlay, while 4 and 4.5 enter the light
  // one. A hit that leaves full health changes neither.
  if (stats.CurrentHealth() < stats.MaxHealth() - 1.0f) {
    Trigger(_step1, "Disable");
    Trigger(_step2, "Enter");
    _current = _step2;
  } else if (stats.CurrentHealth() < stats.MaxHealth()) {
    Trigger(_step1, "Enter");
    Trigger(_step2, "Disable");
    _current = _step1;
  }
}

void HealthVizualizer::HandleHeal() {
  // With no overlay recorded there is nothing to step down from, and OnFullHP is not raised.
  if (!_current) return;
  Trigger(_current, "Exit");
  const EntityStats& stats = *_player;
  // Whole points are compared: from the heavy overlay, 4.2 of 5 gives 4 < 5 and steps to the light
  // one, while 4.2 of 4.5 gives 4 and 4 and clears it. From the light overlay a heal clears it
  // whatever the health.
  if (_current.Get() == _step2.Get() && static_cast<int>(stats.CurrentHealth()) < static_cast<int>(stats.MaxHealth())) {
    _current = _step1;
    Trigger(_step1, "EnterSmooth");
    return;
  }
  OnFullHP.Invoke();
  _current = nullptr;
}

void HealthVizualizer::HandleDeath() {
  Trigger(_step2, "Disable");
  Trigger(_step1, "Disable");
}

// Victory and defeat are treated alike.
void HealthVizualizer::HandleLevelFinished(bool /*victory*/) { HandleDeath(); }
