#pragma once

#include "engine/content/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

class ProjectileBehaviour;
class WeaponObject;

// Shows a weapon's shots: on every shot (or pre-shot signal) it takes a projectile from the pool,
// starts it at the muzzle toward the shot's end point, flashes the muzzle, and spawns the start and
// end effects where each projectile starts and ends.
class ProjectileGenerator : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<ProjectileGenerator>& type);

  static constexpr int ProjectilePoolSize = 15;
  static constexpr int EffectPoolSize = 10;

  void Start() override;
  void OnDestroy() override;

  virtual void LaunchProjectile();
  void HandleProjectileStart(ProjectileBehaviour& projectile);
  void HandleProjectileEnd(ProjectileBehaviour& projectile);
  void SubscribeToProjectile(ProjectileBehaviour& projectile);
  void UnsubscribeToProjectile(ProjectileBehaviour& projectile);

 private:
  engine::Ref<WeaponObject> _weapon;
  engine::TemplateRef _muzzleFlash;
  engine::TemplateRef _projectile;
  bool _launchOnPreShoot = false;
  engine::TemplateRef _startFX;
  engine::TemplateRef _endFX;
  engine::Ref<engine::ParticleSystem> _muzzleFX;
};
