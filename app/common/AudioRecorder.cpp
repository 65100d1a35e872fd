/*
 * Turns the world's voice calls into a stereo recording in memory. Start looks the clip up by name
 * and hands its samples to the mixer, Update and Stop pass straight through, and EndFrame mixes as
 * many new sound frames as the game time has gained.
 */
#include "app/common/AudioRecorder.h"

#include <algorithm>
#include <system_error>

#include "app/common/WavFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace app {

AudioRecorder::AudioRecorder(std::vector<std::filesystem::path> soundFolders, float seconds)
    : _folders(std::move(soundFolders)), _framesWanted(static_cast<std::size_t>(std::max(seconds, 0.0f) * SampleRate)) {
  _mix.reserve(2 * _framesWanted);
}

const SampleBuffer* AudioRecorder::Find(const std::string& clipName) {
  auto it = _clips.find(clipName);
  if (it != _clips.end()) return it->second.get();
  std::unique_ptr<SampleBuffer> samples;
  std::error_code error;
  std::string problem = "no " + clipName + ".wav in the sound folders";
  for (const std::filesystem::path& folder : _folders) {
    const std::filesystem::path file = folder / (clipName + ".wav");
    if (!std::filesystem::is_regular_file(file, error)) continue;
    auto loaded = std::make_unique<SampleBuffer>();
    // The first folder that has the file decides: if it cannot be read or has another rate, later
    // folders are not tried.
    if (!WavFile::Read(file, *loaded, problem)) break;
    if (loaded->sampleRate != SampleRate) {
      problem = file.string() + " is at " + std::to_string(loaded->sampleRate) + " Hz, the recording at " +
                std::to_string(SampleRate);
      break;
    }
    samples = std::move(loaded);
    break;
  }
  if (!samples) engine::Log::Warning("Sound '", clipName, "': ", problem, "; it records silent");
  // A failure is stored as null too, so the clip is neither searched for nor logged again.
  return _clips.emplace(clipName, std::move(samples)).first->second.get();
}

engine::AudioVoiceId AudioRecorder::Start(const engine::AudioClip& clip, const engine::AudioVoiceState& state) {
  return _mixer.Start(Find(clip.name), state);
}

void AudioRecorder::Update(engine::AudioVoiceId voice, const engine::AudioVoiceState& state) { _mixer.Update(voice, state); }

void AudioRecorder::Stop(engine::AudioVoiceId voice) { _mixer.Stop(voice); }

void AudioRecorder::EndFrame(float deltaTime) {
  _framesDue += static_cast<double>(deltaTime) * SampleRate;
  const std::size_t recorded = _mix.size() / 2;
  // The fraction of a frame carries over: steps of 0.016 s are worth 705.6 frames, so the first
  // adds 705 and the second 706.
  const std::size_t target = std::min(static_cast<std::size_t>(_framesDue), _framesWanted);
  if (target <= recorded) return;
  _mix.resize(2 * target);
  _mixer.Mix(_mix.data() + 2 * recorded, static_cast<int>(target - recorded));
}

bool AudioRecorder::Save(const std::filesystem::path& file, std::string& problem) const {
  return WavFile::WriteStereo(file, _mix, SampleRate, problem);
}

}  // namespace app
