/*
 * Plays clips through one main voice and a set of one-shot voices that share volume, pitch, pan
 * and a single pause flag. The play calls only set up a voice; Advance then works out the common
 * gain and pan, and AdvanceVoice moves each voice's clock and starts or updates it on the output.
 * A voice's id is 0 until the output has started it, and stopping queues that id with the audio
 * system.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
  type.Field("_clip", &AudioSource::_clip)
      .Field("_volume", &AudioSource::_volume)
      .Field("_pitch", &AudioSource::_pitch)
      .Field("_loop", &AudioSource::_loop)
      .Field("_mute", &AudioSource::_mute)
      .Field("_playOnAwake", &AudioSource::_playOnAwake)
      .Field("_spatialBlend", &AudioSource::_spatialBlend)
      .Field("_minDistance", &AudioSource::_minDistance)
      .Field("_maxDistance", &AudioSource::_maxDistance)
      .Field("_outputGroup", &AudioSource::_outputGroup)
      .Operation("Play", &AudioSource::Play)
      .Operation("PlayDelayed", &AudioSource::PlayDelayed)
      .Operation("Stop", &AudioSource::Stop)
      .Operation("Pause", &AudioSource::Pause)
      .Operation("Resume", &AudioSource::Resume)
      .Operation("SetVolume", &AudioSource::SetVolume)
      .Operation("SetMute", &AudioSource::SetMute);
}

void AudioSource::Awake() {
  // Content sets the fields directly: the setters' limits apply here.
  SetVolume(_volume);
  SetPitch(_pitch);
  SetSpatialBlend(_spatialBlend);
  SetMinDistance(_minDistance);
  SetMaxDistance(_maxDistance);
}

void AudioSource::SetVolume(float volume) { _volume = Mathf::Clamp01(volume); }
void AudioSource::SetSpatialBlend(float blend) { _spatialBlend = Mathf::Clamp01(blend); }

bool AudioSource::CanPlay(const char* call) const {
  if (!IsLive()) {
    Log::Warning("AudioSource on '", gameObject().Name(), "': ", call, " ignored, the source is switched off");
    return false;
  }
  return true;
}

void AudioSource::StartVoice(Voice& voice, std::shared_ptr<const AudioClip> clip, float delay, bool loop,
                             float volumeScale) {
  // Gives up the old output voice first: with its id back at 0, the next AdvanceVoice starts the
  // new clip instead of updating the old sound.
  StopVoice(voice);
  voice.clip = std::move(clip);
  voice.state = delay > 0.0f ? VoiceState::Delayed : VoiceState::Playing;
  voice.time = 0.0f;
  voice.delay = delay;
  voice.volumeScale = volumeScale;
  voice.loop = loop;
  // The first AdvanceVoice adds no time to a fresh voice, so the clip begins at 0 rather than one
  // frame in, and a delay likewise starts counting a frame later.
  voice.fresh = true;
}

void AudioSource::Play() { PlayDelayed(0.0f); }

void AudioSource::PlayDelayed(float seconds) {
  if (!CanPlay("Play")) return;
  if (!_clip) {
    Log::Warning("AudioSource on '", gameObject().Name(), "': Play without a clip");
    return;
  }
  // The flag is shared, so paused one-shots go on as well.
  _paused = false;
  StartVoice(_main, _clip, std::max(seconds, 0.0f), _loop, 1.0f);
}

// Leaves the pause flag alone: a one-shot begun while the source is paused waits until the pause
// ends.
void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!CanPlay("PlayOneShot") || !clip) return;
  // Takes the first stopped voice, or else the one with the greatest time: with all busy at 0.4,
  // 1.2 and 0.9 s, the second is replaced.
  Voice* slot = &_oneShots.front();
  for (Voice& voice : _oneShots) {
    if (voice.state == VoiceState::Stopped) {
      slot = &voice;
      break;
    }
    if (voice.time > slot->time) slot = &voice;  // the one furthest along gives way
  }
  StartVoice(*slot, std::move(clip), 0.0f, false, std::max(volumeScale, 0.0f));
}

void AudioSource::StopVoice(Voice& voice) {
  if (voice.id != 0) {
    if (AudioSystem* system = world().GetSystem<AudioSystem>()) system->QueueStop(voice.id);
    // Cleared at once, so a second stop does not queue the same id again.
    voice.id = 0;
  }
  voice.state = VoiceState::Stopped;
  voice.clip = nullptr;
  voice.time = 0.0f;
}

void AudioSource::Stop() {
  _paused = false;
  StopVoice(_main);
  for (Voice& voice : _oneShots) StopVoice(voice);
}

// One-shots hold their own clips and play on.
void AudioSource::ClearClip() {
  _clip = nullptr;
  StopVoice(_main);
}

void AudioSource::SetTime(float seconds) {
  if (_main.state == VoiceState::Stopped || !_main.clip) return;
  const float length = _main.clip->length;
  seconds = std::max(seconds, 0.0f);
  // For a 2 s clip, seeking to 5 s lands at 1 s when looping and at the end, 2 s, when not.
  _main.time = _main.loop && length > 0.0f ? std::fmod(seconds, length) : std::min(seconds, length);
}

void AudioSource::Pause() {
  // With nothing to pause the flag stays off, or it would hold back a later one-shot.
  if (_main.state != VoiceState::Stopped || OneShotCount() > 0) _paused = true;
}

void AudioSource::Resume() { _paused = false; }

std::size_t AudioSource::OneShotCount() const {
  return static_cast<std::size_t>(std::count_if(_oneShots.begin(), _oneShots.end(), [](const Voice& voice) {
    return voice.state != VoiceState::Stopped;
  }));
}

void AudioSource::OnLiveChanged(bool live) {
  AudioSystem& system = AudioSystem::Of(world());
  if (live) {
    system.Add(*this);
    // Runs whenever the source goes live, not just the first time, so switching it back on starts
    // the clip anew.
    if (_playOnAwake && _clip) Play();
  } else {
    Stop();
    system.Remove(*this);
  }
}

void AudioSource::Advance(float deltaTime, AudioSystem& system) {
  if (_main.state == VoiceState::Stopped && OneShotCount() == 0) return;
  // Muting only zeroes the gain; the clocks still run, so unmuting picks up where the sound would
  // have been.
  float gain = _mute ? 0.0f : _volume;
  if (_outputGroup.mixer) gain *= system.Mixer(_outputGroup.mixer).GroupGain(_outputGroup.group);
  float pan = 0.0f;
  if (const AudioListener* listener = system.Listener(); listener && _spatialBlend > 0.0f) {
    const Vector3 offset = transform().Position() - listener->transform().Position();
    const float distance = Magnitude(offset);
    // Gain falls as minimum over distance: with limits 1 and 10 it is 0.25 at 4 and stays at 0.1
    // beyond 10. A blend of 0.5 at 4 gives 0.625. The inner max keeps a maximum set below the
    // minimum from raising the gain above 1.
    const float rolloff = distance <= _minDistance ? 1.0f : _minDistance / std::min(distance, std::max(_maxDistance, _minDistance));
    gain *= Mathf::Lerp(1.0f, rolloff, _spatialBlend);
    // The sideways share of the direction: 1 for a source straight to the right, 0 for one
    // straight ahead, scaled by the blend.
    pan = Dot(listener->transform().Right(), Normalize(offset)) * _spatialBlend;
  }
  AdvanceVoice(_main, deltaTime, gain, pan, system);
  for (Voice& voice : _oneShots) AdvanceVoice(voice, deltaTime, gain, pan, system);
}

void AudioSource::AdvanceVoice(Voice& voice, float deltaTime, float gain, float pan, AudioSystem& system) {
  if (voice.state == VoiceState::Stopped) return;
  AudioOutput& output = system.Output();
  AudioVoiceState state{voice.time, gain * voice.volumeScale, pan, _pitch, voice.loop, _paused};
  if (_paused) {
    // A paused voice still gets gain and pan updates at its held time; one not yet started stays
    // unstarted.
    if (voice.id != 0) output.Update(voice.id, state);
    return;
  }
  if (voice.fresh) {
    voice.fresh = false;
  } else if (voice.state == VoiceState::Delayed) {
    voice.delay -= deltaTime;
    if (voice.delay > 0.0f) return;
    voice.state = VoiceState::Playing;
    // With 0.010 s of delay left and a 0.016 s frame, the clip starts 0.006 s in at pitch 1.
    voice.time = -voice.delay * _pitch;  // the part of the frame after the delay ran out
  } else {
    voice.time += deltaTime * _pitch;
  }
  if (voice.state != VoiceState::Playing) return;
  const float length = voice.clip->length;
  if (voice.time >= length) {
    // A clip without length stops even when looping, as the fmod below needs a divisor above zero.
    if (!voice.loop || length <= 0.0f) {
      StopVoice(voice);
      return;
    }
    // Keeps the overshoot: 2.25 s into a 2 s loop becomes 0.25 s.
    voice.time = std::fmod(voice.time, length);
  }
  // The state was filled before the clock moved, so its time is refreshed before the output sees
  // it.
  state.time = voice.time;
  if (voice.id == 0) {
    voice.id = output.Start(*voice.clip, state);
  } else {
    output.Update(voice.id, state);
  }
}

}  // namespace engine
