#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include <SDL.h>

#include "app/common/VoiceMixer.h"
#include "app/desktop/SoundBank.h"
#include "engine/audio/AudioOutput.h"

namespace desktop {

// The engine's sound through SDL's audio device: voices (with the gain the engine worked out from
// the source's volume, the mixer groups and the distance) mixed on SDL's audio thread. The engine
// calls come from the main thread and take the device's lock only to change the voice table.
class SdlAudioOutput final : public engine::AudioOutput {
 public:
  // The mixing rate; SDL converts to the device's own.
  static constexpr int SampleRate = 48000;

  // Null, with a log line, when there is no audio device (the game then plays silent).
  static std::unique_ptr<SdlAudioOutput> Open(std::vector<std::filesystem::path> soundFolders);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  engine::AudioVoiceId Start(const engine::AudioClip& clip, const engine::AudioVoiceState& state) override;
  void Update(engine::AudioVoiceId voice, const engine::AudioVoiceState& state) override;
  void Stop(engine::AudioVoiceId voice) override;

 private:
  explicit SdlAudioOutput(std::vector<std::filesystem::path> soundFolders);
  static void Fill(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID _device = 0;
  SoundBank _bank;
  app::VoiceMixer _mixer;
};

}  // namespace desktop
