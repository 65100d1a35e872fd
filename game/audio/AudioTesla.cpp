/*
 * Adds a looping hum to the ordinary weapon sounds, started as soon as the gun awakes.
 */
#include "game/audio/AudioTesla.h"

#include "engine/content/TypeBuilder.h"
#include "game/audio/AudioData.h"

void AudioTesla::Awake() {
  // Goes first, because it creates the controller that the hum is added to.
  AudioWeapon::Awake();
  if (!Controller()) return;
  Controller()->AddClip(_teslaNoiseSound.get());
  Controller()->PlayClip(_teslaNoiseSound.get());
}

void AudioTesla::Describe(engine::TypeBuilder<AudioTesla>& type) {
  type.Base<AudioWeapon>().Field("_teslaNoiseSound", &AudioTesla::_teslaNoiseSound);
}
