#pragma once

#include <memory>

#include "game/audio/AudioWeapon.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// The tesla gun's sounds: those of every weapon, and a hum on the source's own looping clip from
// the gun's creation on.
class AudioTesla final : public AudioWeapon {
 public:
  static void Describe(engine::TypeBuilder<AudioTesla>& type);

 protected:
  void Awake() override;

 private:
  std::shared_ptr<const AudioData> _teslaNoiseSound;
};
