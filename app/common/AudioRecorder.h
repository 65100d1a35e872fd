#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/common/SampleBuffer.h"
#include "app/common/VoiceMixer.h"
#include "engine/audio/AudioOutput.h"

namespace app {

// An output that mixes what the world plays into memory, frame by frame in game frames rather than
// an audio device's clock, so a seeded run records the same mix every time. It records the first
// `seconds` of play and then only keeps the voices in step. Clips come from "<name>.wav" in the
// first sound folder that has one, at the recorder's rate; a clip without a usable file plays
// silent after one log line.
class AudioRecorder final : public engine::AudioOutput {
 public:
  static constexpr int SampleRate = 44100;  // our own sounds' rate, so they need no conversion

  AudioRecorder(std::vector<std::filesystem::path> soundFolders, float seconds);

  engine::AudioVoiceId Start(const engine::AudioClip& clip, const engine::AudioVoiceState& state) override;
  void Update(engine::AudioVoiceId voice, const engine::AudioVoiceState& state) override;
  void Stop(engine::AudioVoiceId voice) override;
  void EndFrame(float deltaTime) override;

  // Interleaved left and right samples recorded so far.
  const std::vector<float>& Mix() const { return _mix; }
  bool Save(const std::filesystem::path& file, std::string& problem) const;

 private:
  const SampleBuffer* Find(const std::string& clipName);

  std::vector<std::filesystem::path> _folders;
  std::unordered_map<std::string, std::unique_ptr<SampleBuffer>> _clips;  // null: missing
  VoiceMixer _mixer{SampleRate};
  std::size_t _framesWanted;
  double _framesDue = 0.0;  // frames of sound the game's time has reached
  std::vector<float> _mix;
};

}  // namespace app
