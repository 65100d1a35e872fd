/*
 * Restarts the charge effect whenever the weapon raises OnPreShoot; a charge still playing begins
 * again. The listener holds the subscription from Start to OnDestroy.
 */
#include "game/effects/RailgunFX.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/WeaponObject.h"

using namespace engine;

void RailgunFX::Describe(TypeBuilder<RailgunFX>& type) {
  type.Field("_weapon", &RailgunFX::_weapon).Field("_chargeFX", &RailgunFX::_chargeFX);
}

void RailgunFX::Start() {
  _preShotListener.Listen(*this, _weapon);
}

void RailgunFX::OnDestroy() {
  _preShotListener.Stop();
}

void RailgunFX::HandlePreShoot() {
  if (ParticleSystem* charge = _chargeFX.Get()) charge->Restart();
}
