/*
 * Moves its own particle object onto a projectile at launch and releases it at the end, so one
 * trail serves launch after launch. Start subscribes to both events and OnDestroy removes both.
 */
#include "game/effects/SmokeTrailFX.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/ProjectileBehaviour.h"

using namespace engine;

void SmokeTrailFX::Describe(TypeBuilder<SmokeTrailFX>& type) { type.Field("_projectile", &SmokeTrailFX::_projectile); }

void SmokeTrailFX::Start() {
  _particles = GetComponent<ParticleSystem>();
  if (ProjectileBehaviour* projectile = _projectile.Get()) {
    projectile->OnStart.Add(this, &SmokeTrailFX::HandleProjectileStart);
    projectile->OnEnd.Add(this, &SmokeTrailFX::HandleProjectileEnd);
  }
}

void SmokeTrailFX::OnDestroy() {
  if (ProjectileBehaviour* projectile = _projectile.Get()) {
    projectile->OnStart.Remove(this, &SmokeTrailFX::HandleProjectileStart);
    projectile->OnEnd.Remove(this, &SmokeTrailFX::HandleProjectileEnd);
  }
}

void SmokeTrailFX::HandleProjectileStart(ProjectileBehaviour& projectile) {
  ParticleSystem* particles = _particles.Get();
  // Stopped before the move and restarted after it, so no smoke is emitted between the old place
  // and the new.
  if (particles) particles->Stop();
  transform().SetParent(&projectile.transform(), false);
  // Clears the offset left from the last release, putting the trail exactly on the projectile.
  transform().SetLocalPosition(Vector3(0.0f));
  transform().SetLocalRotation(QuaternionIdentity);
  if (particles) particles->Restart();
}

void SmokeTrailFX::HandleProjectileEnd(ProjectileBehaviour&) { transform().SetParent(nullptr, true); }
