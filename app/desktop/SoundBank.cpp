/*
 * Finds a clip's WAV file, converts it with SDL to mono float samples at the bank's rate, and
 * keeps the result by name. Find is the way in and calls Load only for a name it has not met, so
 * the disk is touched once per clip.
 */
#include "app/desktop/SoundBank.h"

#include <cstring>
#include <system_error>

#include <SDL.h>

#include "engine/core/Log.h"

namespace desktop {

SoundBank::SoundBank(std::vector<std::filesystem::path> folders, int sampleRate)
    : _folders(std::move(folders)), _sampleRate(sampleRate) {}

// The pointer stays good for the bank's lifetime: entries are not removed, and each buffer has its
// own allocation, which a rehash does not move.
const SampleBuffer* SoundBank::Find(const std::string& clipName) {
  auto it = _buffers.find(clipName);
  // A failed load is stored as null, so it is neither retried nor logged again.
  if (it == _buffers.end()) it = _buffers.emplace(clipName, Load(clipName)).first;
  return it->second.get();
}

std::unique_ptr<SampleBuffer> SoundBank::Load(const std::string& clipName) const {
  std::error_code error;
  std::filesystem::path file;
  for (const std::filesystem::path& folder : _folders) {
    const std::filesystem::path candidate = folder / (clipName + ".wav");
    // With the error code, a folder that cannot be read counts as lacking the file instead of
    // throwing.
    if (std::filesystem::is_regular_file(candidate, error)) {
      file = candidate;
      break;
    }
  }
  if (file.empty()) {
    engine::Log::Warning("Sound '", clipName, "': no ", clipName, ".wav in the sound folders; it plays silent");
    return nullptr;
  }

  SDL_AudioSpec wavFormat;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.string().c_str(), &wavFormat, &data, &length)) {
    engine::Log::Warning("Sound '", clipName, "': ", file.string(), " cannot be read: ", SDL_GetError());
    return nullptr;
  }
  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, 1, _sampleRate) < 0) {
    engine::Log::Warning("Sound '", clipName, "': ", file.string(), " has a format SDL cannot convert: ", SDL_GetError());
    SDL_FreeWAV(data);
    return nullptr;
  }
  // SDL converts in place, so the buffer must have room for the largest stage: 1000 bytes of
  // 16-bit mono already at the right rate grow to 2000 as floats.
  std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(convert.len_mult));
  std::memcpy(work.data(), data, length);
  SDL_FreeWAV(data);
  convert.buf = work.data();
  convert.len = static_cast<int>(length);
  if (convert.needed && SDL_ConvertAudio(&convert) != 0) {
    engine::Log::Warning("Sound '", clipName, "': converting ", file.string(), " failed: ", SDL_GetError());
    return nullptr;
  }
  // SDL_ConvertAudio sets len_cvt, and it is skipped when the file already has the wanted format.
  const int bytes = convert.needed ? convert.len_cvt : convert.len;
  auto buffer = std::make_unique<SampleBuffer>();
  buffer->sampleRate = _sampleRate;
  buffer->samples.resize(static_cast<std::size_t>(bytes) / sizeof(float));
  std::memcpy(buffer->samples.data(), work.data(), buffer->samples.size() * sizeof(float));
  return buffer;
}

}  // namespace desktop
