#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/common/SampleBuffer.h"

namespace desktop {

using app::SampleBuffer;

// The samples of the clips the engine plays, by clip name: "<name>.wav" from the first sound
// folder that has it, mixed down to mono and converted to the output's rate on first use. A clip
// without a file plays as silence, after one log line.
class SoundBank {
 public:
  SoundBank(std::vector<std::filesystem::path> folders, int sampleRate);

  // Null when no folder has the clip's file or the file cannot be read.
  const SampleBuffer* Find(const std::string& clipName);

 private:
  std::unique_ptr<SampleBuffer> Load(const std::string& clipName) const;

  std::vector<std::filesystem::path> _folders;
  int _sampleRate;
  std::unordered_map<std::string, std::unique_ptr<SampleBuffer>> _buffers;  // null: missing
};

}  // namespace desktop
