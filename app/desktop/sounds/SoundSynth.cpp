// dustline-sound-synth DIR: writes the desktop player's own sounds into DIR as 16-bit mono WAV
// files, made from oscillators and noise so the game ships no recorded audio. Run at build time.
#include <algorithm>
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

// The first `seconds` of `render`'s output, its start crossfaded with what follows the end, so
// it loops without a seam.
Samples Looping(float seconds, const std::function<float(float)>& at) {
  const float fade = std::min(0.5f, seconds * 0.25f);
  Samples raw = Render(seconds + fade, at);
  const auto length = static_cast<std::size_t>(seconds * Rate);
  Samples loop(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(length));
  const auto overlap = raw.size() - length;
  for (std::size_t i = 0; i < overlap; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(overlap);
    loop[i] = loop[i] * w + raw[length + i] * (1.0f - w);
  }
  return loop;
}

// Desert wind: slowly swelling filtered noise.
Samples Wind() {
  Noise noise(23);
  LowPass low(380.0f);
  LowPass lower(380.0f);
  return Looping(4.0f, [&](float t) {
    const float swell = 0.6f + 0.4f * std::sin(2.0f * Pi * t / 4.0f) * std::sin(2.0f * Pi * 3.0f * t / 4.0f);
    return 1.6f * lower(low(noise.Next())) * swell;
  });
}

// Insect clicks: short bursts of bright noise at about `rate` a second, `pitch` setting how bright,
// with a low purr under them for the big ones.
Samples Chitter(float seconds, float rate, float pitch, float purr, std::uint32_t seed) {
  Noise noise(seed);
  Noise timing(seed * 7 + 1);
  LowPass tone(pitch);
  float sinceClick = 1.0f;
  float nextGap = 1.0f / rate;
  return Looping(seconds, [&](float t) {
    sinceClick += 1.0f / Rate;
    if (sinceClick >= nextGap) {
      sinceClick = 0.0f;
      nextGap = (0.4f + 1.2f * (0.5f + 0.5f * timing.Next())) / rate;
    }
    const float click = tone(noise.Next()) * std::exp(-sinceClick * 260.0f);
    const float rumble = purr * std::sin(2.0f * Pi * 55.0f * t) * (0.6f + 0.4f * std::sin(2.0f * Pi * 0.75f * t));
    return 0.8f * click + rumble;
  });
}

// A hiss and a snap: a lunge's bite.
Samples Bite(float seconds, float cutoff, std::uint32_t seed) {
  Noise noise(seed);
  LowPass hiss(cutoff);
  return Render(seconds, [&](float t) {
    const float swell = std::min(1.0f, t * 12.0f) * std::exp(-t * 5.0f);
    const float snapAt = seconds * 0.55f;
    const float snap = t > snapAt ? std::sin(2.0f * Pi * 900.0f * (t - snapAt)) * std::exp(-(t - snapAt) * 70.0f) : 0.0f;
    return 0.6f * hiss(noise.Next()) * swell + 0.5f * snap;
  });
}

// A screech: a warbling, rising tone over rough noise.
Samples Screech(float seconds, float from, float to, std::uint32_t seed) {
  Noise noise(seed);
  LowPass rough(2500.0f);
  float phase = 0.0f;
  return Render(seconds, [&](float t) {
    const float frequency = from + (to - from) * (t / seconds) + 40.0f * std::sin(2.0f * Pi * 11.0f * t);
    phase += frequency / Rate;
    const float saw = 2.0f * (phase - std::floor(phase)) - 1.0f;
    const float envelope = std::min(1.0f, t * 20.0f) * std::min(1.0f, (seconds - t) * 4.0f);
    return envelope * (0.35f * saw + 0.25f * rough(noise.Next()));
  });
}

// A heavy blow on the ground, or a body bursting: a deep falling thump with debris after it.
Samples Thump(float seconds, float depth, float debris, std::uint32_t seed) {
  Noise noise(seed);
  LowPass dirt(1200.0f);
  return Render(seconds, [&](float t) {
    const float boom = std::sin(2.0f * Pi * (depth - depth * 0.6f * t / seconds) * t) * std::exp(-t * 6.0f);
    const float scatter = dirt(noise.Next()) * std::exp(-t * 4.0f) * std::min(1.0f, t * 30.0f);
    return 0.8f * boom + debris * scatter;
  });
}

// Quick feet: clicks at a steady `rate` a second, a little uneven, loud and soft in turn.
Samples Skitter(float seconds, float rate, std::uint32_t seed) {
  Noise noise(seed);
  LowPass tone(1800.0f);
  return Looping(seconds, [&](float t) {
    const float step = t * rate;
    const float since = (step - std::floor(step)) / rate;
    const float accent = static_cast<int>(step) % 2 == 0 ? 1.0f : 0.6f;
    return 0.7f * accent * tone(noise.Next()) * std::exp(-since * 180.0f);
  });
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
  // Each length matches its clip asset under content/assets/sounds/clips.
  const std::pair<const char*, std::function<Samples()>> sounds[] = {
      {"click", Click},
      {"shot", Shot},
      {"hit", Hit},
      {"pickup", Pickup},
      {"wind", Wind},
      {"roach_idle", [] { return Chitter(3.0f, 9.0f, 3200.0f, 0.0f, 31); }},
      {"roach_attack", [] { return Bite(0.6f, 3000.0f, 37); }},
      {"roach_rage", [] { return Screech(1.2f, 650.0f, 950.0f, 41); }},
      {"teen_roach_exploding", [] { return Thump(0.9f, 120.0f, 0.9f, 43); }},
      {"alpha_roach_idle", [] { return Chitter(4.0f, 6.0f, 1800.0f, 0.12f, 47); }},
      {"alpha_roach_attack", [] { return Bite(0.8f, 1600.0f, 53); }},
      {"alpha_roach_ground_attack", [] { return Thump(1.2f, 70.0f, 0.6f, 59); }},
      {"alpha_roach_rage", [] { return Screech(1.6f, 320.0f, 520.0f, 61); }},
      {"alpha_roach_run", [] { return Skitter(2.0f, 10.0f, 67); }},
  };
  for (const auto& [name, make] : sounds) {
    if (!WriteWav(folder / (std::string(name) + ".wav"), make())) {
      std::cerr << "dustline-sound-synth: cannot write " << (folder / name).string() << ".wav\n";
      return 1;
    }
  }
  return 0;
}
