#pragma once

#include <memory>

#include "game/audio/AudioBehaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

struct ShootResult;

// A projectile's sounds: its launch, and at its end a hit or a miss.
//
// The projectile carries this component on its own object (with an AudioSource) and, when it is
// made, binds its start to HandleStart and its end to HandleEnd with its shot result; a result
// with a hit object sounds as a hit, any other as a miss. Pooled projectiles keep the binding
// across their reuse.
class AudioProjectile final : public AudioBehaviour {
 public:
  static void Describe(engine::TypeBuilder<AudioProjectile>& type);

  void HandleStart() { PlayOnce(_startSound); }
  void HandleEnd(const ShootResult& result);

 protected:
  void Awake() override;

 private:
  std::shared_ptr<const AudioData> _startSound;
  std::shared_ptr<const AudioData> _hitEnemySound;
  std::shared_ptr<const AudioData> _missSound;
};
