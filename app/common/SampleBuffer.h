#pragma once

#include <vector>

namespace app {

// Mono samples at the rate of the output that plays them.
struct SampleBuffer {
  std::vector<float> samples;
  int sampleRate = 0;

  float Seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f; }
};

}  // namespace app
