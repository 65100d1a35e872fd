#include "game/actors/ImmortalPlayerStats.h"

#include "game/actors/EntityBehaviour.h"

void ImmortalPlayerStats::TakeDamage(const AttackInfo& info) {
  const float damage = _currentHealth == 1.0f ? 0.0f : 1.0f;
  EntityStats::TakeDamage(AttackInfo(damage, info.Attacker(), false));
}
