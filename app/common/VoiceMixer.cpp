/*
 * Mixes a fixed set of voices into one stereo buffer. Start claims a slot and returns its id,
 * Update and Stop reach the voice through that id, and Mix reads every playing voice on from its
 * own position. Apply sets the target gains, which Mix then reaches over one buffer. An id of 0
 * marks a free slot, and an id that is no longer held is ignored.
 */
#include "app/common/VoiceMixer.h"

#include <algorithm>
#include <cmath>

#include "app/common/SampleBuffer.h"

namespace app {

VoiceMixer::Voice* VoiceMixer::Find(engine::AudioVoiceId id) {
  for (Voice& voice : _voices) {
    if (id != 0 && voice.id == id) return &voice;
  }
  return nullptr;
}

double VoiceMixer::PositionFor(const Voice& voice, float time) const {
  double position = static_cast<double>(time) * _sampleRate;
  const double length = voice.samples ? static_cast<double>(voice.samples->samples.size()) : 0.0;
  // At 44100 samples a second, 2.5 s is position 110250; in a looping clip of 44100 samples that
  // wraps to 22050.
  if (voice.loop && length > 0.0) position = std::fmod(position, length);
  return std::max(position, 0.0);
}

void VoiceMixer::Apply(Voice& voice, const engine::AudioVoiceState& state) {
  const float gain = std::max(state.gain, 0.0f);
  const float pan = std::clamp(state.pan, -1.0f, 1.0f);
  // Panning turns down the far side and leaves the near one at full gain: gain 1 with pan 0.5
  // gives left 0.5 and right 1.
  voice.targetLeft = gain * std::min(1.0f, 1.0f - pan);
  voice.targetRight = gain * std::min(1.0f, 1.0f + pan);
  voice.pitch = std::max(state.pitch, 0.0f);
  voice.loop = state.loop;
  voice.paused = state.paused;
}

engine::AudioVoiceId VoiceMixer::Start(const SampleBuffer* samples, const engine::AudioVoiceState& state) {
  Voice* slot = &_voices.front();
  for (Voice& voice : _voices) {
    if (voice.id == 0) {
      slot = &voice;
      break;
    }
    // Ids count up, so the smallest belongs to the oldest voice. Once its slot is reused, its old
    // id finds nothing.
    if (voice.id < slot->id) slot = &voice;
  }
  *slot = Voice{};
  slot->id = ++_lastId;
  if (slot->id == 0) slot->id = ++_lastId;  // ids never read 0, even after wrapping
  slot->samples = samples;
  Apply(*slot, state);
  // A new voice starts at its target gains, without a glide up from silence.
  slot->left = slot->targetLeft;
  slot->right = slot->targetRight;
  slot->position = PositionFor(*slot, state.time);
  return slot->id;
}

void VoiceMixer::Update(engine::AudioVoiceId id, const engine::AudioVoiceState& state) {
  Voice* voice = Find(id);
  if (!voice) return;
  // Apply comes first because PositionFor reads the loop flag it sets.
  Apply(*voice, state);
  const double expected = PositionFor(*voice, state.time);
  if (std::abs(voice->position - expected) > static_cast<double>(ResyncSeconds) * _sampleRate) voice->position = expected;
}

void VoiceMixer::Stop(engine::AudioVoiceId id) {
  if (Voice* voice = Find(id)) *voice = Voice{};
}

std::size_t VoiceMixer::VoiceCount() const {
  return static_cast<std::size_t>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.id != 0; }));
}

void VoiceMixer::Mix(float* stereo, int frames) {
  std::fill(stereo, stereo + 2 * frames, 0.0f);
  if (frames <= 0) return;
  for (Voice& voice : _voices) {
    if (voice.id == 0 || voice.paused || !voice.samples || voice.samples->samples.empty()) continue;
    const std::vector<float>& samples = voice.samples->samples;
    const double length = static_cast<double>(samples.size());
    // The step divides by the frame count, hence the early return above. From 0 to 1 over 500
    // frames it is 0.002.
    const float stepLeft = (voice.targetLeft - voice.left) / static_cast<float>(frames);
    const float stepRight = (voice.targetRight - voice.right) / static_cast<float>(frames);
    float left = voice.left;
    float right = voice.right;
    double position = voice.position;
    for (int frame = 0; frame < frames; ++frame) {
      left += stepLeft;
      right += stepRight;
      if (position >= length) {
        if (!voice.loop) break;
        position = std::fmod(position, length);
      }
      const auto index = static_cast<std::size_t>(position);
      // Position 2.25 blends three quarters of sample 2 with a quarter of sample 3. After the last
      // sample comes the first in a loop, or the last again otherwise.
      const std::size_t next = index + 1 < samples.size() ? index + 1 : (voice.loop ? 0 : index);
      const float fraction = static_cast<float>(position - static_cast<double>(index));
      const float sample = samples[index] + (samples[next] - samples[index]) * fraction;
      stereo[2 * frame] += sample * left;
      stereo[2 * frame + 1] += sample * right;
      position += voice.pitch;
    }
    voice.position = position;
    voice.left = voice.targetLeft;
    voice.right = voice.targetRight;
  }
  for (int i = 0; i < 2 * frames; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

}  // namespace app
