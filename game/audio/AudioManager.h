#pragma once

#include "engine/audio/AudioMixerDescription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// Applies the player's music and sound switches to the mixer (one in each scene that plays
// sound): "MusicVolume" and "FXVolume", 0 dB on and -80 dB (silent) off. The switches go into the
// user data, which the next save of the game state keeps.
class AudioManager final : public engine::Behaviour {
 public:
  static constexpr const char* MusicVolumeParameter = "MusicVolume";
  static constexpr const char* FXVolumeParameter = "FXVolume";
  static constexpr float OnDecibels = 0.0f;
  static constexpr float OffDecibels = -80.0f;

  static void Describe(engine::TypeBuilder<AudioManager>& type);

  void SetMusic(bool val);
  void SetSoundFX(bool val);

 protected:
  void Start() override;

 private:
  // Waits for the game state, then applies the saved switches.
  engine::Routine Initialize();
  void SetVolume(const engine::AudioMixerGroupRef& group, const char* parameter, bool on);

  engine::AudioMixerGroupRef _musicGroup;
  engine::AudioMixerGroupRef _fxGroup;
};
