#pragma once

#include <vector>

#include "game/weapons/WeaponObject.h"

// The melee weapon: a swing sweeps the actors within reach. The one most directly in front is the
// main victim, whose damage the caller applies; every other enemy inside the arc takes damage by
// how close it is to the centre line, and every enemy in the arc is pushed back and slowed.
class BatWeaponObject : public WeaponObject {
 public:
  static void Describe(engine::TypeBuilder<BatWeaponObject>& type);

  static constexpr float SlowDownTime = 1.5f;  // s
  // The least share of push and slow-down an enemy at the arc's edge still feels.
  static constexpr float MinReaction = 0.3f;
  static constexpr float MinSideDamage = 1.0f;

  // `startPoint` is the holder's position.
  bool GetEnemiesToDamage(const engine::Vector3& startPoint, const engine::Vector3& direction,
                          std::uint32_t shootingMask, ::ShootResult& result,
                          std::vector<EntityBehaviour*>& enemies) override;

 private:
  float _attackRange = 90.0f;        // degrees, the arc's full width
  float _recoilStrength = 650.0f;    // push force at the arc's centre
  float _slowDownStrength = 0.75f;   // slow-down at the arc's centre
  std::vector<EntityBehaviour*> _around;  // reused by every swing
};
