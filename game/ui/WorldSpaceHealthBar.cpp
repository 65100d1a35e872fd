/*
 * Mirrors an actor's health in a fill image and switches the bar's object on and off. Awake
 * subscribes to the actor's events; a health change shows and redraws the bar and restarts a
 * single hide timer, while death cancels the timer and hides the bar. Outside death, visibility
 * goes through ShowBar, where a request to hide leaves an always-shown bar up as long as the actor
 * lives.
 */
#include "game/ui/WorldSpaceHealthBar.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "game/actors/EntityStats.h"
#include "game/ui/AuthoredReferences.h"
#include "game/ui/CameraFacing.h"

using namespace engine;

void WorldSpaceHealthBar::Describe(TypeBuilder<WorldSpaceHealthBar>& type) {
  type.Field("_entity", &WorldSpaceHealthBar::_entity)
      .Field("_bar", &WorldSpaceHealthBar::_bar)
      .Field("_healthBar", &WorldSpaceHealthBar::_healthBar)
      .Field("_hideDeley", &WorldSpaceHealthBar::_hideDeley)
      .Field("_alwaysShown", &WorldSpaceHealthBar::_alwaysShown);
}

void WorldSpaceHealthBar::Awake() {
  // One bar template serves every actor: left unset, it takes the actor it floats over.
  if (!_entity) _entity = GetComponentInParent<EntityStats>();
  if (!AuthoredReferences::AllSet(*this, "WorldSpaceHealthBar",
                                  {{"_entity", bool(_entity)}, {"_bar", bool(_bar)}, {"_healthBar", bool(_healthBar)}})) {
    // Leaving before the subscriptions means no handler can run and dereference an unset
    // reference.
    return;
  }
  EntityStats& stats = *_entity;
  stats.OnHealthReseted.Add(this, &WorldSpaceHealthBar::HandleHealthChanged);
  stats.OnDamageTaken.Add(this, &WorldSpaceHealthBar::HandleHealthChanged);
  stats.OnHealed.Add(this, &WorldSpaceHealthBar::HandleHealthChanged);
  stats.OnDied.Add(this, &WorldSpaceHealthBar::HandleDeath);
  ShowHealth();
  ShowBar(false);
}

void WorldSpaceHealthBar::OnDestroy() {
  // The actor may be gone before its bar. Each subscription made in Awake needs its matching
  // removal here.
  if (EntityStats* stats = _entity.Get()) {
    stats->OnHealthReseted.Remove(this, &WorldSpaceHealthBar::HandleHealthChanged);
    stats->OnDamageTaken.Remove(this, &WorldSpaceHealthBar::HandleHealthChanged);
    stats->OnHealed.Remove(this, &WorldSpaceHealthBar::HandleHealthChanged);
    stats->OnDied.Remove(this, &WorldSpaceHealthBar::HandleDeath);
  }
}

bool WorldSpaceHealthBar::BarShown() const { return _bar && _bar->ActiveSelf(); }

void WorldSpaceHealthBar::HandleHealthChanged() {
  ShowBar(true);
  ShowHealth();
  // The old timer is stopped so that only the last change counts: with a 2 s delay, changes at 0 s
  // and 1.5 s hide the bar at 3.5 s.
  StopRoutine(_routine);
  _routine = StartRoutine(HideDeleyed());
}

void WorldSpaceHealthBar::ShowHealth() {
  // The fill is current health as a share of the maximum: 30 of 120 gives 0.25.
  _healthBar->SetFillAmount(Mathf::InverseLerp(0.0f, _entity->MaxHealth(), _entity->CurrentHealth()));
}

void WorldSpaceHealthBar::HandleDeath() {
  StopRoutine(_routine);
  // Set directly instead of through ShowBar, so _alwaysShown cannot keep a dead actor's bar up.
  _bar->SetActive(false);
}

void WorldSpaceHealthBar::ShowBar(bool shown) { _bar->SetActive(shown || (_alwaysShown && !_entity->IsDead())); }

Routine WorldSpaceHealthBar::HideDeleyed() {
  co_await WaitForSeconds(_hideDeley);
  ShowBar(false);
}

void WorldSpaceHealthBar::LateUpdate() { CameraFacing::PitchTowardCamera(world(), transform()); }
