/*
 * Feeds the engine's voices to SDL's audio callback. Start, Update and Stop change the mixer while
 * holding the device lock, and SDL holds that same lock while it runs Fill on its own thread, so a
 * voice never changes in the middle of a mix.
 */
#include "app/desktop/SdlAudioOutput.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace desktop {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::vector<std::filesystem::path> soundFolders) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Warning("No sound: SDL audio does not start: ", SDL_GetError());
    return nullptr;
  }
  // From here the destructor balances SDL_InitSubSystem, also when opening the device fails below.
  std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(std::move(soundFolders)));
  SDL_AudioSpec wanted{};
  wanted.freq = SampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = 512;
  wanted.callback = &SdlAudioOutput::Fill;
  wanted.userdata = output.get();
  output->_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (output->_device == 0) {
    engine::Log::Warning("No sound: no audio device: ", SDL_GetError());
    return nullptr;
  }
  // SDL opens devices paused, so Fill does not run until this call.
  SDL_PauseAudioDevice(output->_device, 0);
  return output;
}

SdlAudioOutput::SdlAudioOutput(std::vector<std::filesystem::path> soundFolders)
    : _bank(std::move(soundFolders), SampleRate), _mixer(SampleRate) {}

SdlAudioOutput::~SdlAudioOutput() {
  // Closing the device ends the callbacks before the mixer and the bank they use are destroyed.
  if (_device != 0) SDL_CloseAudioDevice(_device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

engine::AudioVoiceId SdlAudioOutput::Start(const engine::AudioClip& clip, const engine::AudioVoiceState& state) {
  const SampleBuffer* samples = _bank.Find(clip.name);  // loads outside the lock
  SDL_LockAudioDevice(_device);
  const engine::AudioVoiceId voice = _mixer.Start(samples, state);
  SDL_UnlockAudioDevice(_device);
  return voice;
}

void SdlAudioOutput::Update(engine::AudioVoiceId voice, const engine::AudioVoiceState& state) {
  SDL_LockAudioDevice(_device);
  _mixer.Update(voice, state);
  SDL_UnlockAudioDevice(_device);
}

void SdlAudioOutput::Stop(engine::AudioVoiceId voice) {
  SDL_LockAudioDevice(_device);
  _mixer.Stop(voice);
  SDL_UnlockAudioDevice(_device);
}

void SdlAudioOutput::Fill(void* self, Uint8* stream, int bytes) {
  // A frame is one float for each of two channels: 4096 bytes make 512 frames.
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  static_cast<SdlAudioOutput*>(self)->_mixer.Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace desktop
