#include "game/effects/RailgunFX.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/WeaponObject.h"

using namespace engine;

void RailgunFX::Describe(TypeBuilder<RailgunFX>& type) {
  type.Field("_weapon", &RailgunFX::_weapon).Field("_chargeFX", &RailgunFX::_chargeFX);
}

void RailgunFX::Start() {
  if (!_weapon) _weapon = GetComponentInParent<WeaponObject>();
  if (WeaponObject* weapon = _weapon.Get()) weapon->OnPreShoot.Add(this, &RailgunFX::HandlePreShoot);
}

void RailgunFX::OnDestroy() {
  if (WeaponObject* weapon = _weapon.Get()) weapon->OnPreShoot.Remove(this, &RailgunFX::HandlePreShoot);
}

void RailgunFX::HandlePreShoot() {
  if (ParticleSystem* charge = _chargeFX.Get()) charge->Restart();
}
