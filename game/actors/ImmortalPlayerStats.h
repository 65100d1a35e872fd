#pragma once

#include "game/actors/EntityStats.h"

// A player character that can be hurt but not killed: every hit costs one point until one point
// is left; hits after that cost nothing but still fire OnDamageTaken.
class ImmortalPlayerStats : public EntityStats {
 public:
  static void Describe(engine::TypeBuilder<ImmortalPlayerStats>& type);
  void TakeDamage(const AttackInfo& info) override;
};
