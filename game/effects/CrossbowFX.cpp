/*
 * Restarts the release particles on each shot event of the crossbow. The listener is attached in
 * Awake and stopped in OnDestroy; without particles a shot changes nothing here.
 */
#include "game/effects/CrossbowFX.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/WeaponObject.h"

using namespace engine;

void CrossbowFX::Describe(TypeBuilder<CrossbowFX>& type) {
  type.Field("_shootParticles", &CrossbowFX::_shootParticles).Field("_crossbow", &CrossbowFX::_crossbow);
}

void CrossbowFX::Awake() {
  _shotListener.Listen(*this, _crossbow);
}

void CrossbowFX::OnDestroy() {
  _shotListener.Stop();
}

void CrossbowFX::HandleShot() {
  if (ParticleSystem* particles = _shootParticles.Get()) particles->Restart();
}
