#pragma once

#include <map>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"

namespace engine::testing {

// Keeps the last state of every voice it was asked to play, and which are still on.
class RecordingOutput final : public AudioOutput {
 public:
  struct Voice {
    std::string clip;
    AudioVoiceState state;
    bool stopped = false;
  };

  AudioVoiceId Start(const AudioClip& clip, const AudioVoiceState& state) override {
    voices[++_last] = Voice{clip.name, state, false};
    return _last;
  }
  void Update(AudioVoiceId voice, const AudioVoiceState& state) override { voices.at(voice).state = state; }
  void Stop(AudioVoiceId voice) override { voices.at(voice).stopped = true; }

  int Playing() const {
    int count = 0;
    for (const auto& [id, voice] : voices) count += voice.stopped ? 0 : 1;
    return count;
  }

  std::map<AudioVoiceId, Voice> voices;

 private:
  AudioVoiceId _last = 0;
};

}  // namespace engine::testing
