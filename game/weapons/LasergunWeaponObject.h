#pragma once

#include <vector>

#include "engine/physics/RaycastHit.h"
#include "game/weapons/WeaponObject.h"

// The piercing beam: one ray that passes through everything it meets and lists up to _castCount
// living actors along it. The caller divides the damage along the list.
class LasergunWeaponObject : public WeaponObject {
 public:
  static void Describe(engine::TypeBuilder<LasergunWeaponObject>& type);

  static constexpr float BeamRange = 40.0f;  // m

  // The beam ends at its farthest hit, also when that hit is a wall behind the actors.
  bool GetEnemiesToDamage(const engine::Vector3& startPoint, const engine::Vector3& direction,
                          std::uint32_t shootingMask, ::ShootResult& result,
                          std::vector<EntityBehaviour*>& enemies) override;

 private:
  int _castCount = 1;  // actors one beam pierces
  std::vector<engine::RaycastHit> _hits;  // reused by every beam
};
