#pragma once

#include "engine/core/Ref.h"

class EntityBehaviour;

// The one damage record of the game: every weapon, projectile and blow builds one and hands it to
// its target's TakeDamage. Immutable once built; copied, never shared. The attacker may be empty.
class AttackInfo {
 public:
  AttackInfo() = default;
  AttackInfo(float damage, engine::Ref<EntityBehaviour> attacker, bool isCritical)
      : _damage(damage), _attacker(attacker), _isCritical(isCritical) {}

  float Damage() const { return _damage; }
  EntityBehaviour* Attacker() const { return _attacker.Get(); }
  // A critical record costs EntityStats::CritDamage health whatever Damage says.
  bool IsCritical() const { return _isCritical; }

 private:
  float _damage = 0.0f;
  engine::Ref<EntityBehaviour> _attacker;
  bool _isCritical = false;
};
