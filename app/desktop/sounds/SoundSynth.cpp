// dustline-sound-synth DIR: writes the desktop player's own sounds into DIR as 16-bit mono WAV
// files, made from oscillators and noise so the game ships no recorded audio. Run at build time.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 44100;
constexpr float Pi = std::numbers::pi_v<float>;

// A small fixed-seed generator, so every build writes the same bytes.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : _state(seed) {}
  float Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<float>(_state) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t _state;
};

// One pole low-pass: `cutoff` in Hz.
class LowPass {
 public:
  explicit LowPass(float cutoff) : _alpha(1.0f - std::exp(-2.0f * Pi * cutoff / Rate)) {}
  float operator()(float in) { return _out += _alpha * (in - _out); }

 private:
  float _alpha;
  float _out = 0.0f;
};

using Samples = std::vector<float>;

Samples Render(float seconds, const std::function<float(float)>& at) {
  Samples samples(static_cast<std::size_t>(seconds * Rate));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = at(static_cast<float>(i) / Rate);
  return samples;
}

// A short, bright tick for buttons.
Samples Click() {
  return Render(0.08f, [](float t) {
    return 0.55f * std::sin(2.0f * Pi * 1750.0f * t) * std::exp(-t * 90.0f) +
           0.25f * std::sin(2.0f * Pi * 3100.0f * t) * std::exp(-t * 140.0f);
  });
}

// A gunshot: a crack of noise over a falling thump.
Samples Shot() {
  Noise noise(7);
  LowPass body(2200.0f);
  return Render(0.35f, [&](float t) {
    const float crack = body(noise.Next()) * std::exp(-t * 22.0f);
    const float thump = std::sin(2.0f * Pi * (140.0f - 160.0f * t) * t) * std::exp(-t * 14.0f);
    return 0.75f * crack + 0.5f * thump;
  });
}

// A hit on flesh: a dull, low knock.
Samples Hit() {
  Noise noise(11);
  LowPass muffle(700.0f);
  return Render(0.25f, [&](float t) {
    const float knock = std::sin(2.0f * Pi * (190.0f - 300.0f * t) * t) * std::exp(-t * 24.0f);
    return 0.7f * knock + 0.5f * muffle(noise.Next()) * std::exp(-t * 40.0f);
  });
}

// A pickup: two rising notes.
Samples Pickup() {
  return Render(0.4f, [](float t) {
    const float frequency = t < 0.12f ? 880.0f : 1318.5f;
    const float since = t < 0.12f ? t : t - 0.12f;
    const float tone = std::sin(2.0f * Pi * frequency * t) + 0.3f * std::sin(4.0f * Pi * frequency * t);
    return 0.4f * tone * std::exp(-since * 9.0f) * std::min(1.0f, since * 400.0f);
  });
}

// Desert wind, four seconds that loop without a seam: slowly swelling filtered noise, crossfaded
// with its own start.
Samples Wind() {
  Noise noise(23);
  LowPass low(380.0f);
  LowPass lower(380.0f);
  const float seconds = 4.0f;
  const float fade = 0.5f;
  Samples raw = Render(seconds + fade, [&](float t) {
    const float swell = 0.6f + 0.4f * std::sin(2.0f * Pi * t / seconds) * std::sin(2.0f * Pi * 3.0f * t / seconds);
    return 1.6f * lower(low(noise.Next())) * swell;
  });
  const auto length = static_cast<std::size_t>(seconds * Rate);
  Samples loop(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(length));
  const auto overlap = raw.size() - length;
  for (std::size_t i = 0; i < overlap; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(overlap);
    loop[i] = loop[i] * w + raw[length + i] * (1.0f - w);
  }
  return loop;
}

void WriteU32(std::ofstream& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}
void WriteU16(std::ofstream& out, std::uint16_t value) {
  out.put(static_cast<char>(value & 0xFF));
  out.put(static_cast<char>(value >> 8));
}

bool WriteWav(const std::filesystem::path& file, const Samples& samples) {
  std::ofstream out(file, std::ios::binary);
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  WriteU32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  WriteU32(out, 16);
  WriteU16(out, 1);  // PCM
  WriteU16(out, 1);  // mono
  WriteU32(out, Rate);
  WriteU32(out, Rate * 2);
  WriteU16(out, 2);
  WriteU16(out, 16);
  out.write("data", 4);
  WriteU32(out, bytes);
  for (const float sample : samples) {
    const float clamped = std::fmax(-1.0f, std::fmin(1.0f, sample));
    WriteU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: dustline-sound-synth DIR\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  const std::pair<const char*, Samples (*)()> sounds[] = {
      {"click", Click}, {"shot", Shot}, {"hit", Hit}, {"pickup", Pickup}, {"wind", Wind}};
  for (const auto& [name, make] : sounds) {
    if (!WriteWav(folder / (std::string(name) + ".wav"), make())) {
      std::cerr << "dustline-sound-synth: cannot write " << (folder / name).string() << ".wav\n";
      return 1;
    }
  }
  return 0;
}
