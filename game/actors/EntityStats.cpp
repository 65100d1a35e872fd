/*
 * Keeps one actor's health and reports its changes as events, with the new values in place before
 * listeners run. Death starts a delayed switch-off, which ResetHealth and BecomeMonster both
 * cancel through the stored handle.
 */
#include "game/actors/EntityStats.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/core/GameConstants.h"

void EntityStats::Awake() { _currentHealth = _maxHealth; }

void EntityStats::TakeDamage(const AttackInfo& info) {
  if (IsDead()) return;
  // Stored before the events, so listeners can read this hit from LastAttack.
  _lastAttack = info;
  _currentHealth -= info.IsCritical() ? CritDamage : info.Damage();
  OnDamageTaken.Invoke();
  // With a maximum of 100, a critical record of nominal 10 costs 999 health but does not fire
  // this, while a plain 100 does.
  if (info.Damage() >= _maxHealth) OnCritDamageTaken.Invoke();
  // Checked again after the listeners, so one that calls ResetHealth averts the death.
  if (IsDead()) Die();
}

void EntityStats::Heal(float amount) {
  if (IsDead() || _currentHealth == _maxHealth) return;
  // At 90 of 100, healing 25 ends at 100.
  _currentHealth = std::clamp(_currentHealth + amount, 0.0f, _maxHealth);
  OnHealed.Invoke();
}

void EntityStats::Die() {
  OnDied.Invoke();
  OnDiedCB.Invoke(*this);
  _deathRoutine = StartRoutine(DisableObject(_disableTime));
}

engine::Routine EntityStats::DisableObject(float time) {
  co_await engine::WaitForSeconds(time);
  gameObject().SetActive(false);
}

void EntityStats::ResetHealth() {
  _currentHealth = _maxHealth;
  OnHealthReseted.Invoke();
  // The handle stays as it is: stopping a finished routine does nothing.
  if (_deathRoutine) world().Routines().Stop(_deathRoutine);
}

void EntityStats::BecomeMonster() {
  StopRoutine(_deathRoutine);
  _currentHealth = 750.0f;
  _maxHealth = 750.0f;
  // A later health reset reads this type and so keeps the actor on the enemy layer.
  _type = EntityType::Enemy;
  gameObject().SetLayer(GameConstants::EnemyLayerIndex);
  OnBecameMonster.Invoke();
}

void EntityStats::Describe(engine::TypeBuilder<EntityStats>& type) {
  type.Enum<EntityType>({{"Player", EntityType::Player}, {"Enemy", EntityType::Enemy}, {"Destroyable", EntityType::Destroyable}})
      .Enum<::ObjectType>({{"Human", ::ObjectType::Human},
                           {"Roach", ::ObjectType::Roach},
                           {"Wood", ::ObjectType::Wood},
                           {"Stone", ::ObjectType::Stone}})
      .Field("_type", &EntityStats::_type)
      .Field("_objectType", &EntityStats::_objectType)
      .Field("_maxHealth", &EntityStats::_maxHealth)
      .Field("_disableTime", &EntityStats::_disableTime)
      .Operation("Heal", &EntityStats::Heal)
      .Operation("ResetHealth", &EntityStats::ResetHealth)
      .Operation("BecomeMonster", &EntityStats::BecomeMonster);
}
