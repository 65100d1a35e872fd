#pragma once

#include <cstdint>

namespace engine {

struct AudioClip;

// What a playing voice sounds like this frame. The engine keeps the authoritative playback time;
// an output follows it (and may resynchronise to `time` when it drifts).
struct AudioVoiceState {
  float time = 0.0f;   // s into the clip
  float gain = 1.0f;   // linear: source volume, mixer groups and distance together
  float pan = 0.0f;    // -1 left to 1 right, from the listener's point of view
  float pitch = 1.0f;
  bool loop = false;
  bool paused = false;
};

using AudioVoiceId = std::uint32_t;

// Where sound goes: the desktop front end plays voices through its audio device; the default
// output plays nothing. Calls come from the main thread after every frame's LateUpdate.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // A voice starts playing `clip` from state.time; the id names it in later calls (never 0).
  virtual AudioVoiceId Start(const AudioClip& clip, const AudioVoiceState& state) = 0;
  virtual void Update(AudioVoiceId voice, const AudioVoiceState& state) = 0;
  virtual void Stop(AudioVoiceId voice) = 0;
  // After the frame's voices were told, with the frame's unscaled time: an output that renders
  // offline mixes that much sound here.
  virtual void EndFrame(float /*deltaTime*/) {}
};

// Plays nothing: for the simulator, tests and machines without sound.
class NullAudioOutput final : public AudioOutput {
 public:
  AudioVoiceId Start(const AudioClip& /*clip*/, const AudioVoiceState& /*state*/) override { return ++_lastVoice; }
  void Update(AudioVoiceId /*voice*/, const AudioVoiceState& /*state*/) override {}
  void Stop(AudioVoiceId /*voice*/) override {}

 private:
  AudioVoiceId _lastVoice = 0;
};

}  // namespace engine
