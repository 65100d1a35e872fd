#include "game/effects/CrossbowFX.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/WeaponObject.h"

using namespace engine;

void CrossbowFX::Describe(TypeBuilder<CrossbowFX>& type) {
  type.Field("_shootParticles", &CrossbowFX::_shootParticles).Field("_crossbow", &CrossbowFX::_crossbow);
}

void CrossbowFX::Awake() {
  if (!_crossbow) _crossbow = GetComponentInParent<WeaponObject>();
  if (WeaponObject* crossbow = _crossbow.Get()) crossbow->OnShoot.Add(this, &CrossbowFX::HandleShot);
}

void CrossbowFX::OnDestroy() {
  if (WeaponObject* crossbow = _crossbow.Get()) crossbow->OnShoot.Remove(this, &CrossbowFX::HandleShot);
}

void CrossbowFX::HandleShot() {
  if (ParticleSystem* particles = _shootParticles.Get()) particles->Restart();
}
