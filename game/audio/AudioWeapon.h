#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/audio/AudioBehaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class WeaponObject;

// A weapon's sounds: the wind-up as a shot is announced and the shot itself.
class AudioWeapon : public AudioBehaviour {
 public:
  static void Describe(engine::TypeBuilder<AudioWeapon>& type);

  void HandlePreShoot() { PlayOnce(_preShootSound); }
  void HandleShoot() { PlayOnce(_shootSound); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<WeaponObject> _weapon;
  std::shared_ptr<const AudioData> _preShootSound;
  std::shared_ptr<const AudioData> _shootSound;
};
