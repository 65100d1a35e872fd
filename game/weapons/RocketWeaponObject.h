#pragma once

#include <vector>

#include "engine/content/Curve.h"
#include "game/weapons/WeaponObject.h"

namespace engine {
class Collider;
}

// The rocket launcher: long shots scatter around the ground under the holder's target, and every
// rocket blasts where it lands, hurting enemies by nearness along _explodeDamageCurve. A direct
// hit adds half a blast to the caller's full hit.
class RocketWeaponObject : public WeaponObject {
 public:
  static void Describe(engine::TypeBuilder<RocketWeaponObject>& type);

  // Below this share of the way from _spreadStartDistance to the reach, shots fly straight.
  static constexpr float MinSpread = 0.3f;
  static constexpr float ScatterShare = 0.75f;  // of _explodingRadius, at full reach
  static constexpr float DirectHitBlast = 0.5f;

  // A rocket whose ray meets nothing flies to the end of its reach and blasts there in the air.
  bool GetEnemiesToDamage(const engine::Vector3& startPoint, const engine::Vector3& direction,
                          std::uint32_t shootingMask, ::ShootResult& result,
                          std::vector<EntityBehaviour*>& enemies) override;
  engine::Vector3 GetShootDirection(const engine::Vector3& startPoint, const engine::Vector3& direction) const;
  // The blast: every enemy within _explodingRadius of `position`, scaled by nearness and
  // `multiplier`.
  void ApplyDamageAround(const engine::Vector3& position, float multiplier);
  // Every actor of each collider in the sphere, this weapon's own object excepted; an actor with
  // two colliders there is listed twice. Fills `out`.
  void GetEnemiesAround(const engine::Vector3& centre, float radius, std::uint32_t mask,
                        std::vector<EntityBehaviour*>& out);

 private:
  engine::Curve _explodeDamageCurve;
  float _spreadStartDistance = 4.0f;  // m
  float _explodingRadius = 4.0f;      // m
  std::vector<engine::Collider*> _colliders;  // reused by every blast
  std::vector<EntityBehaviour*> _blasted;
};
