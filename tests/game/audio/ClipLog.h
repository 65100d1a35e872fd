#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"

namespace audiotest {

// An output that notes the name of every clip the world starts playing.
class ClipLog final : public engine::AudioOutput {
 public:
  explicit ClipLog(std::vector<std::string>& started) : _started(started) {}
  engine::AudioVoiceId Start(const engine::AudioClip& clip, const engine::AudioVoiceState& /*state*/) override {
    _started.push_back(clip.name);
    return static_cast<engine::AudioVoiceId>(_started.size());
  }
  void Update(engine::AudioVoiceId /*voice*/, const engine::AudioVoiceState& /*state*/) override {}
  void Stop(engine::AudioVoiceId /*voice*/) override {}

 private:
  std::vector<std::string>& _started;
};

}  // namespace audiotest
