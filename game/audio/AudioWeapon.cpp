/*
 * Links a weapon's two shooting events to two sounds. Awake binds after creating the controller,
 * and OnDestroy unbinds. A derived class that overrides either method must call this version, as
 * AudioTesla does in its Awake, or the bindings are missed.
 */
#include "game/audio/AudioWeapon.h"

#include "engine/content/TypeBuilder.h"
#include "game/audio/AudioData.h"
#include "game/weapons/WeaponObject.h"

void AudioWeapon::Awake() {
  CreateController({&_preShootSound, &_shootSound});
  if (WeaponObject* weapon = _weapon.Get()) {
    weapon->OnPreShoot.Add(this, &AudioWeapon::HandlePreShoot);
    weapon->OnShoot.Add(this, &AudioWeapon::HandleShoot);
  }
}

void AudioWeapon::OnDestroy() {
  if (WeaponObject* weapon = _weapon.Get()) {
    weapon->OnPreShoot.Remove(this, &AudioWeapon::HandlePreShoot);
    weapon->OnShoot.Remove(this, &AudioWeapon::HandleShoot);
  }
}

void AudioWeapon::Describe(engine::TypeBuilder<AudioWeapon>& type) {
  type.Field("_weapon", &AudioWeapon::_weapon)
      .Field("_preShootSound", &AudioWeapon::_preShootSound)
      .Field("_shootSound", &AudioWeapon::_shootSound);
}
