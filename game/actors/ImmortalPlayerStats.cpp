/*
 * Replaces the damage of each hit with one point, or none at the last point: 3 goes to 2, then
 * stays at 1.
 */
#include "game/actors/ImmortalPlayerStats.h"

#include "engine/content/TypeBuilder.h"
#include "game/actors/EntityBehaviour.h"

void ImmortalPlayerStats::TakeDamage(const AttackInfo& info) {
  const float damage = _currentHealth == 1.0f ? 0.0f : 1.0f;
  EntityStats::TakeDamage(AttackInfo(damage, info.Attacker(), false));
}

void ImmortalPlayerStats::Describe(engine::TypeBuilder<ImmortalPlayerStats>& type) { type.Base<EntityStats>(); }
