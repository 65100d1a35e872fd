#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/actors/AttackInfo.h"
#include "game/actors/EntityType.h"
#include "game/actors/ObjectType.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// Health of one combat actor, and the game's main notification channel.
//
// The damage path: an attacker builds an AttackInfo and calls its target's
// EntityBehaviour::TakeDamage; enemies scale the amount first (EnemyBehaviour). TakeDamage here
// then, unless the actor is already dead (records on the dead are dropped, so Die runs once per
// death):
//   1. stores the record as LastAttack,
//   2. lowers the health by CritDamage for a critical record, else by Damage (no clamp: a negative
//      amount heals),
//   3. fires OnDamageTaken, then OnCritDamageTaken when the nominal Damage is at least the maximum,
//   4. and only then, when the health is at or below 0, Die: OnDied, OnDiedCB, and the object
//      switches itself off _disableTime seconds later.
class EntityStats : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<EntityStats>& type);

  static constexpr float CritDamage = 999.0f;

  engine::Event<> OnDamageTaken;
  engine::Event<> OnDied;
  engine::Event<> OnHealed;
  engine::Event<> OnHealthReseted;
  engine::Event<> OnCritDamageTaken;
  engine::Event<> OnBecameMonster;
  engine::Event<EntityStats&> OnDiedCB;

  const AttackInfo& LastAttack() const { return _lastAttack; }
  EntityType Type() const { return _type; }
  ::ObjectType ObjectType() const { return _objectType; }
  float MaxHealth() const { return _maxHealth; }
  float CurrentHealth() const { return _currentHealth; }
  virtual bool IsDead() const { return _currentHealth <= 0.0f; }

  void Awake() override;
  virtual void TakeDamage(const AttackInfo& info);
  // Nothing for the dead or at exactly full health; otherwise clamps to [0, max] and fires OnHealed.
  void Heal(float amount);
  // Back to full health; cancels a pending switch-off after death.
  void ResetHealth();
  // Taken over by a head crab: 750 health, the enemy side and layer.
  void BecomeMonster();
  void SetDisableTime(float time) { _disableTime = time; }

  // Authoring.
  void SetType(EntityType type) { _type = type; }
  void SetObjectType(::ObjectType objectType) { _objectType = objectType; }
  void SetMaxHealth(float maxHealth) { _maxHealth = maxHealth; }
  float DisableTime() const { return _disableTime; }

 protected:
  virtual void Die();
  engine::Routine DisableObject(float time);

  EntityType _type = EntityType::Player;
  ::ObjectType _objectType = ::ObjectType::Human;
  float _maxHealth = 1.0f;   // health points
  float _disableTime = 0.0f;  // s between death and switching the object off
  engine::RoutineHandle _deathRoutine;
  AttackInfo _lastAttack;
  float _currentHealth = 0.0f;
};
