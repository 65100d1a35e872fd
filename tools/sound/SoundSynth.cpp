// dustline-sound-synth DIR: writes the game's own sounds and music into DIR as 16-bit mono WAV
// files, made from oscillators and noise so the game ships no recorded audio. Run at build time.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "app/common/WavFile.h"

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

// A short tone that rises or falls between two pitches, for interface and dialogue cues.
Samples Glide(float seconds, float from, float to, float brightness) {
  float phase = 0.0f;
  return Render(seconds, [=](float t) mutable {
    phase += (from + (to - from) * (t / seconds)) / Rate;
    const float envelope = std::min(1.0f, t * 200.0f) * std::exp(-t * 6.0f / seconds);
    return 0.45f * envelope * (std::sin(2.0f * Pi * phase) + brightness * std::sin(6.0f * Pi * phase));
  });
}

// Notes one after another, `step` seconds apart, each ringing for `ring` seconds: fanfares and
// short jingles.
Samples Notes(const std::vector<float>& frequencies, float step, float ring) {
  const float seconds = step * static_cast<float>(frequencies.size() - 1) + ring;
  return Render(seconds, [&](float t) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
      const float since = t - step * static_cast<float>(i);
      if (since < 0.0f || since > ring) continue;
      const float f = frequencies[i];
      const float envelope = std::min(1.0f, since * 300.0f) * std::exp(-since * 3.0f / ring);
      sum += envelope * (std::sin(2.0f * Pi * f * t) + 0.35f * std::sin(4.0f * Pi * f * t) + 0.15f * std::sin(6.0f * Pi * f * t));
    }
    return 0.3f * sum;
  });
}

// Two low thumps a beat, looping: the heartbeat at low health.
Samples Heartbeat() {
  return Looping(0.9f, [](float t) {
    const auto beat = [&](float at) {
      const float since = t - at;
      return since < 0.0f ? 0.0f : std::sin(2.0f * Pi * (60.0f - 20.0f * since) * since) * std::exp(-since * 18.0f);
    };
    return 0.9f * beat(0.0f) + 0.6f * beat(0.22f);
  });
}

// A sharp rising whine before a shot: a weapon charging.
Samples Charge(float seconds) {
  Noise noise(71);
  LowPass hiss(5000.0f);
  float phase = 0.0f;
  return Render(seconds, [&](float t) {
    phase += (600.0f + 2400.0f * t / seconds) / Rate;
    const float envelope = std::min(1.0f, t * 40.0f) * (t / seconds);
    return envelope * (0.3f * std::sin(2.0f * Pi * phase) + 0.1f * hiss(noise.Next()));
  });
}

// An electric hum with crackle, looping: the tesla gun at rest.
Samples Hum() {
  Noise noise(73);
  Noise sparks(79);
  LowPass crackle(3500.0f);
  return Looping(2.0f, [&](float t) {
    const float buzz = std::sin(2.0f * Pi * 100.0f * t) + 0.5f * std::sin(2.0f * Pi * 200.0f * t) + 0.25f * std::sin(2.0f * Pi * 300.0f * t);
    const float spark = sparks.Next() > 0.995f ? 1.0f : 0.0f;
    return 0.18f * buzz + 0.35f * crackle(noise.Next() * spark * 8.0f);
  });
}

// A wet crack: a bone snapping as a body part breaks off.
Samples Crack() {
  Noise noise(83);
  LowPass body(1500.0f);
  return Render(0.3f, [&](float t) {
    const float snap = noise.Next() * std::exp(-t * 60.0f);
    const float squelch = body(noise.Next()) * std::exp(-t * 12.0f) * std::sin(2.0f * Pi * 9.0f * t);
    return 0.8f * snap + 0.5f * squelch;
  });
}

// One footstep: a soft scuff on sand, brighter for a hard-shelled foot.
Samples Step(float brightness, std::uint32_t seed) {
  Noise noise(seed);
  LowPass sand(brightness);
  return Render(0.12f, [&](float t) {
    return 0.7f * sand(noise.Next()) * std::min(1.0f, t * 400.0f) * std::exp(-t * 45.0f);
  });
}

// A dying actor: a falling groan over a thud.
Samples Death(float from, float to, std::uint32_t seed) {
  Noise noise(seed);
  LowPass rough(900.0f);
  float phase = 0.0f;
  return Render(0.9f, [&](float t) {
    phase += (from + (to - from) * t / 0.9f) / Rate;
    const float saw = 2.0f * (phase - std::floor(phase)) - 1.0f;
    const float groan = (0.3f * saw + 0.3f * rough(noise.Next())) * std::min(1.0f, t * 20.0f) * std::exp(-t * 3.0f);
    const float thudAt = 0.55f;
    const float thud = t > thudAt ? std::sin(2.0f * Pi * 70.0f * (t - thudAt)) * std::exp(-(t - thudAt) * 14.0f) : 0.0f;
    return groan + 0.6f * thud;
  });
}

// A piece of level music. Calm pieces are slow chords under a sparse plucked tune; combat pieces
// drive a kick, hats and a bass line under stabs of the same chords. Each location has its own key,
// scale and pace, so the desert, the forest and the city sound apart.
struct Piece {
  float root;                    // Hz of the key's first degree
  std::vector<float> scale;      // semitones of the degrees above the root
  std::vector<int> progression;  // degree of each bar's chord
  float bpm;
  bool combat;
  std::uint32_t seed;
};

float Degree(const Piece& piece, int degree) {
  const auto size = static_cast<int>(piece.scale.size());
  const int octave = degree >= 0 ? degree / size : -((-degree + size - 1) / size);
  const int index = degree - octave * size;
  return piece.root * std::pow(2.0f, (piece.scale[static_cast<std::size_t>(index)] + 12.0f * static_cast<float>(octave)) / 12.0f);
}

Samples Music(const Piece& piece) {
  const float beat = 60.0f / piece.bpm;
  const float bar = 4.0f * beat;
  const float seconds = bar * static_cast<float>(piece.progression.size());
  Noise noise(piece.seed);
  Noise tune(piece.seed * 13 + 5);
  LowPass hats(7000.0f);
  LowPass bassTone(500.0f);
  std::vector<int> melody;
  for (int i = 0; i < static_cast<int>(seconds / beat) + 1; ++i) melody.push_back(static_cast<int>((tune.Next() + 1.0f) * 3.5f));
  return Render(seconds, [&](float t) {
    const auto barIndex = std::min(static_cast<std::size_t>(t / bar), piece.progression.size() - 1);
    const int chord = piece.progression[barIndex];
    const float inBar = t - bar * static_cast<float>(barIndex);
    const float inBeat = std::fmod(t, beat);
    const float inEighth = std::fmod(t, beat * 0.5f);
    float sample = 0.0f;
    if (!piece.combat) {
      const float swell = std::min(1.0f, inBar / (0.3f * bar)) * std::min(1.0f, (bar - inBar) / (0.2f * bar));
      for (const int offset : {0, 2, 4}) {
        const float f = Degree(piece, chord + offset);
        sample += 0.09f * swell * (std::sin(2.0f * Pi * f * t) + 0.2f * std::sin(4.0f * Pi * f * t + 0.5f * std::sin(2.0f * Pi * 0.3f * t)));
      }
      const auto note = static_cast<std::size_t>(t / beat);
      if (note % 2 == 0) {
        const float f = Degree(piece, chord + melody[note] + 7);
        sample += 0.12f * std::exp(-inBeat * 4.0f) * std::min(1.0f, inBeat * 300.0f) * std::sin(2.0f * Pi * f * t);
      }
    } else {
      const float kick = std::sin(2.0f * Pi * (45.0f + 90.0f * std::exp(-inBeat * 30.0f)) * inBeat) * std::exp(-inBeat * 9.0f);
      const float hat = hats(noise.Next()) * std::exp(-inEighth * 60.0f);
      const float bassFrequency = Degree(piece, chord - 7) * (static_cast<int>(t / (beat * 0.5f)) % 4 == 3 ? 1.5f : 1.0f);
      const float bassPhase = bassFrequency * t;
      const float bass = bassTone(2.0f * (bassPhase - std::floor(bassPhase)) - 1.0f) * std::exp(-inEighth * 5.0f);
      const float offbeat = std::fmod(t + 0.5f * beat, beat);
      float stab = 0.0f;
      for (const int offset : {0, 2, 4}) stab += std::sin(2.0f * Pi * Degree(piece, chord + offset) * t);
      sample = 0.32f * kick + 0.12f * hat + 0.3f * bass + 0.05f * stab * std::exp(-offbeat * 10.0f);
    }
    return sample;
  });
}

const std::vector<float> Minor = {0, 2, 3, 5, 7, 8, 10};
const std::vector<float> Phrygian = {0, 1, 3, 5, 7, 8, 10};
const std::vector<float> Dorian = {0, 2, 3, 5, 7, 9, 10};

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
      {"victory", [] { return Notes({523.3f, 659.3f, 784.0f, 1046.5f}, 0.14f, 0.9f); }},
      {"lose", [] { return Notes({392.0f, 329.6f, 261.6f, 196.0f}, 0.3f, 1.0f); }},
      {"heartbeat", Heartbeat},
      {"weapon_bought", [] { return Notes({784.0f, 1174.7f}, 0.08f, 0.35f); }},
      {"not_enough_money", [] { return Glide(0.3f, 220.0f, 150.0f, 0.6f); }},
      {"search_match", [] { return Glide(0.25f, 700.0f, 1400.0f, 0.2f); }},
      {"pre_shoot", [] { return Charge(0.2f); }},
      {"tesla_noise", Hum},
      {"body_part_breaking", Crack},
      {"cannibal_fall", [] { return Thump(0.6f, 90.0f, 0.7f, 89); }},
      {"footstep", [] { return Step(900.0f, 97); }},
      {"roach_footstep", [] { return Step(2600.0f, 101); }},
      {"dialogue_in", [] { return Glide(0.18f, 500.0f, 900.0f, 0.3f); }},
      {"dialogue_out", [] { return Glide(0.18f, 900.0f, 500.0f, 0.3f); }},
      {"human_death", [] { return Death(260.0f, 120.0f, 103); }},
      {"roach_death", [] { return Death(900.0f, 400.0f, 107); }},
      {"mom_death", [] { return Death(160.0f, 60.0f, 109); }},
      {"desert_calm", [] { return Music({146.8f, Phrygian, {0, 1, 0, -2}, 60.0f, false, 113}); }},
      {"desert_combat", [] { return Music({146.8f, Phrygian, {0, 1, 0, -2}, 120.0f, true, 127}); }},
      {"forest_calm", [] { return Music({164.8f, Dorian, {0, 3, 4, 3}, 75.0f, false, 131}); }},
      {"forest_combat", [] { return Music({164.8f, Dorian, {0, 3, 4, 3}, 128.0f, true, 137}); }},
      {"city_calm", [] { return Music({130.8f, Minor, {0, 5, 3, 4}, 80.0f, false, 139}); }},
      {"city_combat", [] { return Music({130.8f, Minor, {0, 5, 3, 4}, 150.0f, true, 149}); }},
  };
  for (const auto& [name, make] : sounds) {
    std::string problem;
    if (!app::WavFile::WriteMono(folder / (std::string(name) + ".wav"), make(), Rate, problem)) {
      std::cerr << "dustline-sound-synth: " << problem << "\n";
      return 1;
    }
  }
  return 0;
}
