#pragma once

#include <array>
#include <cstddef>

#include "engine/audio/AudioOutput.h"

namespace app {

struct SampleBuffer;

// The voices the engine plays, mixed into the output's stereo buffer.
//
// The engine keeps each voice's authoritative time; the mixer follows it and jumps to it when the
// two drift apart by more than ResyncSeconds (after a pause, or at a loop when the clip's authored
// length differs from its file's). A voice whose file has ended stays silent until the engine
// stops it. Gain changes glide over one buffer, so volume changes and fades do not click. Storage
// is fixed: mixing allocates nothing.
class VoiceMixer {
 public:
  static constexpr std::size_t Capacity = 64;  // beyond it, the oldest voice gives way
  static constexpr float ResyncSeconds = 0.1f;

  explicit VoiceMixer(int sampleRate) : _sampleRate(sampleRate) {}

  // `samples` may be null (a clip without a file): the voice is kept, silent.
  engine::AudioVoiceId Start(const SampleBuffer* samples, const engine::AudioVoiceState& state);
  void Update(engine::AudioVoiceId voice, const engine::AudioVoiceState& state);
  void Stop(engine::AudioVoiceId voice);

  // Writes `frames` frames of interleaved left and right samples, every voice summed and clamped.
  void Mix(float* stereo, int frames);
  std::size_t VoiceCount() const;

 private:
  struct Voice {
    engine::AudioVoiceId id = 0;  // 0: free
    const SampleBuffer* samples = nullptr;
    double position = 0.0;  // in samples
    float left = 0.0f;      // gains now, and where they glide to
    float right = 0.0f;
    float targetLeft = 0.0f;
    float targetRight = 0.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool paused = false;
  };

  Voice* Find(engine::AudioVoiceId id);
  void Apply(Voice& voice, const engine::AudioVoiceState& state);
  // Where the engine's time puts the voice, in samples.
  double PositionFor(const Voice& voice, float time) const;

  std::array<Voice, Capacity> _voices{};
  engine::AudioVoiceId _lastId = 0;
  int _sampleRate;
};

}  // namespace app
