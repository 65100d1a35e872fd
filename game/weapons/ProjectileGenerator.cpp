/*
 * Turns a weapon's signal into visible effects. Start hooks LaunchProjectile to one of the
 * weapon's two events and readies the pools; each launch reads the weapon's current ShootResult,
 * so that must be stored before the event fires. The projectile's own OnStart and OnEnd then bring
 * up the start and end effects, and its end also cuts the tie to this generator.
 */
#include "game/weapons/ProjectileGenerator.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/EffectPools.h"
#include "game/weapons/ProjectileBehaviour.h"
#include "game/weapons/WeaponObject.h"

using namespace engine;

void ProjectileGenerator::Describe(TypeBuilder<ProjectileGenerator>& type) {
  type.Field("_weapon", &ProjectileGenerator::_weapon)
      .Field("_muzzleFlash", &ProjectileGenerator::_muzzleFlash)
      .Field("_projectile", &ProjectileGenerator::_projectile)
      .Field("_launchOnPreShoot", &ProjectileGenerator::_launchOnPreShoot)
      .Field("_startFX", &ProjectileGenerator::_startFX)
      .Field("_endFX", &ProjectileGenerator::_endFX);
}

void ProjectileGenerator::Start() {
  WeaponObject* weapon = _weapon.Get();
  if (!weapon) return;
  (_launchOnPreShoot ? weapon->OnPreShoot : weapon->OnShoot).Add(this, &ProjectileGenerator::LaunchProjectile);
  if (_muzzleFlash) {
    if (GameObject* flash = _muzzleFlash.Instantiate(world(), &weapon->ShootPoint())) {
      // Stays null when the flash has no ParticleSystem, and launches then leave the flash out.
      _muzzleFX = flash->GetComponent<ParticleSystem>();
    }
  }
  // Pools go by template name and an existing one is left as it is, so generators that share a
  // template share one pool, at the size it was first given.
  EffectPools::Ensure(_projectile, ProjectilePoolSize);
  EffectPools::Ensure(_startFX, EffectPoolSize);
  EffectPools::Ensure(_endFX, EffectPoolSize);
}

void ProjectileGenerator::OnDestroy() {
  if (WeaponObject* weapon = _weapon.Get()) {
    // Removed from both events, so the clean-up does not depend on what _launchOnPreShoot says by
    // now.
    weapon->OnPreShoot.Remove(this, &ProjectileGenerator::LaunchProjectile);
    weapon->OnShoot.Remove(this, &ProjectileGenerator::LaunchProjectile);
  }
}

void ProjectileGenerator::LaunchProjectile() {
  const WeaponObject* weapon = _weapon.Get();
  if (!weapon) return;
  const Transform& muzzle = weapon->ShootPoint();
  const ::ShootResult& shot = weapon->ShootResult;
  // The picture starts at the muzzle even when the shot was reckoned from elsewhere, as a bat's is
  // from its holder's position. Direction, end point and actor stay those of the shot.
  const ::ShootResult shown(muzzle.Position(), shot.Direction, shot.EndPoint, shot.HittedObject.Get());
  if (GameObject* object = EffectPools::Spawn(_projectile, muzzle.Position())) {
    object->transform().SetParent(nullptr, true);
    if (auto* projectile = object->GetComponent<ProjectileBehaviour>()) {
      // Must come before Initialize, which fires OnStart at once; the other way round the start
      // effect would be missed.
      SubscribeToProjectile(*projectile);
      projectile->Initialize(shown);
    }
  }
  if (ParticleSystem* flash = _muzzleFX.Get()) {
    GameObject& object = flash->gameObject();
    // At a quick fire rate the flash may still be on from the last shot. Switching it off and on,
    // then restarting it, begins it anew for this one.
    object.SetActive(false);
    object.SetActive(true);
    object.transform().SetPositionAndRotation(muzzle.Position(), muzzle.Rotation());
    flash->Restart();
  }
}

void ProjectileGenerator::HandleProjectileStart(ProjectileBehaviour& projectile) {
  EffectPools::Spawn(_startFX, projectile.Result.StartPoint);
}

void ProjectileGenerator::HandleProjectileEnd(ProjectileBehaviour& projectile) {
  // Asks the virtual TargetPoint() rather than reading Result.EndPoint, so a projectile that homes
  // in on another point gets its effect there.
  EffectPools::Spawn(_endFX, projectile.TargetPoint());
  // The copy goes on to serve later shots, perhaps another generator's; a listener left on it
  // would spawn this generator's effects for those too.
  UnsubscribeToProjectile(projectile);
}

void ProjectileGenerator::SubscribeToProjectile(ProjectileBehaviour& projectile) {
  // A copy handed out again while it still flew for an earlier shot keeps one pair of listeners.
  UnsubscribeToProjectile(projectile);
  projectile.OnStart.Add(this, &ProjectileGenerator::HandleProjectileStart);
  projectile.OnEnd.Add(this, &ProjectileGenerator::HandleProjectileEnd);
}

void ProjectileGenerator::UnsubscribeToProjectile(ProjectileBehaviour& projectile) {
  projectile.OnStart.Remove(this, &ProjectileGenerator::HandleProjectileStart);
  projectile.OnEnd.Remove(this, &ProjectileGenerator::HandleProjectileEnd);
}
