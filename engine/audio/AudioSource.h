#pragma once

#include <array>
#include <memory>

#include "engine/audio/AudioMixerDescription.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"

namespace engine {

struct AudioClip;
class AudioSystem;
template <class T>
class TypeBuilder;

// Plays a clip, and one-shot clips on top of it, into a mixer group.
//
// Playback runs in real (unscaled) seconds times the pitch, so IsPlaying ends when the clip's
// length has been played: after length / pitch seconds unless looping. PlayDelayed counts as
// playing from the call. Pause holds every voice of the source; Resume carries on. Stop ends them
// all, one-shots included. Switching the source off stops it; switching it on plays it when
// PlayOnAwake is set.
//
// Volume: Volume, the output group's gain, and with SpatialBlend above 0 a logarithmic roll-off
// with the distance from the listener (full volume within MinDistance, MinDistance / distance
// beyond it, no further fall beyond MaxDistance).
class AudioSource final : public Component {
 public:
  static constexpr std::size_t MaxOneShots = 8;  // the oldest gives way beyond this

  static void Describe(TypeBuilder<AudioSource>& type);

  const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
  // Takes effect at the next Play; a clip that is playing carries on.
  void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
  // Clears the clip and ends the voice playing it, as taking a record off; one-shots play on.
  void ClearClip();
  float Volume() const { return _volume; }
  void SetVolume(float volume);
  float Pitch() const { return _pitch; }
  void SetPitch(float pitch) { _pitch = pitch > 0.0f ? pitch : 0.0f; }
  bool Loop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }
  bool Mute() const { return _mute; }
  void SetMute(bool mute) { _mute = mute; }
  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }
  // 0: plain (2D) sound; 1: fully placed in the world.
  float SpatialBlend() const { return _spatialBlend; }
  void SetSpatialBlend(float blend);
  float MinDistance() const { return _minDistance; }  // m
  void SetMinDistance(float metres) { _minDistance = metres > 0.0f ? metres : 0.0f; }
  float MaxDistance() const { return _maxDistance; }  // m
  void SetMaxDistance(float metres) { _maxDistance = metres > 0.0f ? metres : 0.0f; }
  const AudioMixerGroupRef& OutputGroup() const { return _outputGroup; }
  void SetOutputGroup(AudioMixerGroupRef group) { _outputGroup = std::move(group); }

  // From the start of the clip (restarting it if it plays).
  void Play();
  void PlayDelayed(float seconds);
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void Resume();

  bool IsPlaying() const { return !_paused && _main.state != VoiceState::Stopped; }
  bool IsPaused() const { return _paused; }
  // Seconds into the clip of the main voice.
  float Time() const { return _main.time; }
  // Moves the main voice to `seconds` into its clip (wrapped when it loops, held at the end when
  // not); nothing when it does not play.
  void SetTime(float seconds);
  // Live one-shots, for tests and tools.
  std::size_t OneShotCount() const;

  // Called by the audio system once a frame with the unscaled frame time.
  void Advance(float deltaTime, AudioSystem& system);

 protected:
  void Awake() override;
  void OnLiveChanged(bool live) override;

 private:
  enum class VoiceState : std::uint8_t { Stopped, Delayed, Playing };
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    VoiceState state = VoiceState::Stopped;
    float time = 0.0f;
    float delay = 0.0f;
    float volumeScale = 1.0f;
    bool loop = false;
    bool fresh = false;  // started this frame: its time starts counting next frame
    AudioVoiceId id = 0;
  };

  // Moves one voice on and tells the output about it.
  void AdvanceVoice(Voice& voice, float deltaTime, float gain, float pan, AudioSystem& system);
  void StartVoice(Voice& voice, std::shared_ptr<const AudioClip> clip, float delay, bool loop, float volumeScale);
  void StopVoice(Voice& voice);
  bool CanPlay(const char* call) const;

  std::shared_ptr<const AudioClip> _clip;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _loop = false;
  bool _mute = false;
  bool _playOnAwake = true;
  float _spatialBlend = 0.0f;
  float _minDistance = 1.0f;
  float _maxDistance = 500.0f;
  AudioMixerGroupRef _outputGroup;

  Voice _main;
  std::array<Voice, MaxOneShots> _oneShots;
  bool _paused = false;
};

}  // namespace engine
