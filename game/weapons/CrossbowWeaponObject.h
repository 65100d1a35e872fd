#pragma once

#include <array>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "game/core/AuthoredLayerMask.h"
#include "game/weapons/WeaponObject.h"

// The crossbow: the main bolt leaves from beside the holder toward the aimed point, two side bolts
// split off at ±_spreadAngle and hurt what they hit at once, and half a second later each of the
// three bolts blasts where it ended (on the actor it struck, wherever that actor has gone).
class CrossbowWeaponObject : public WeaponObject {
 public:
  static void Describe(engine::TypeBuilder<CrossbowWeaponObject>& type);

  static constexpr float SideBoltRange = 100.0f;  // m
  // A side bolt that meets nothing flies this far and blasts in the open (m).
  static constexpr float SideBoltMissDistance = 30.0f;
  static constexpr int BlastPoolSize = 10;

  void Start() override;

  bool GetEnemiesToDamage(const engine::Vector3& startPoint, const engine::Vector3& direction,
                          std::uint32_t shootingMask, ::ShootResult& result,
                          std::vector<EntityBehaviour*>& enemies) override;
  // One side bolt turned by `angle` degrees about the vertical from the main bolt; it becomes the
  // weapon's ShootResult and fires OnShoot, so it shows its own projectile.
  ::ShootResult ShootAdditional(const ::ShootResult& result, std::uint32_t shootingMask, float angle);

 private:
  engine::Routine DamageDelayed(std::array<::ShootResult, 3> targets);

  float _spreadAngle = 15.0f;       // degrees
  float _explousionDamage = 10.0f;  // before the upgrade multiplier
  float _explousionDeley = 0.5f;    // s
  float _explousionRadius = 2.0f;   // m
  AuthoredLayerMask _explousionMask;
  // Shown at each blast centre when set.
  engine::TemplateRef _explousionFX;
  engine::Vector3 _newStartPoint{0.0f};
  engine::Vector3 _newDirection{0.0f};
  std::vector<EntityBehaviour*> _blasted;  // reused by every blast
};
