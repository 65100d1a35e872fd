#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "app/common/SampleBuffer.h"

namespace app {

// The WAV files of our own sounds and of recorded mixes: 16-bit PCM, read mixed down to mono at the
// file's rate, written as mono or as interleaved stereo.
class WavFile {
 public:
  // False with the reason in `problem` (the file, and what is wrong) for anything but a readable
  // 16-bit PCM file.
  static bool Read(const std::filesystem::path& file, SampleBuffer& out, std::string& problem);
  // Samples are clamped to [-1, 1].
  static bool WriteMono(const std::filesystem::path& file, std::span<const float> samples, int sampleRate,
                        std::string& problem);
  static bool WriteStereo(const std::filesystem::path& file, std::span<const float> interleaved, int sampleRate,
                          std::string& problem);
};

}  // namespace app
