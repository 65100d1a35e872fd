/*
 * Mixers advance first, then queued stops reach the output, then sources advance, and EndFrame
 * closes the frame, so mixer state is current before a source moves on. Mixers are made on demand
 * and kept as long as the system lives.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameTime.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem::AudioSystem() : _output(std::make_unique<NullAudioOutput>()) {}
AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Of(World& world) { return world.AddSystem<AudioSystem>(); }

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
  // Null brings back the silent output, so _output can be dereferenced without a check.
  _output = output ? std::move(output) : std::make_unique<NullAudioOutput>();
  // Queued ids belong to the old output.
  _stops.clear();
}

AudioMixer& AudioSystem::Mixer(const std::shared_ptr<const AudioMixerDescription>& description) {
  for (const auto& mixer : _mixers) {
    // Matched by address: equal descriptions in two objects get two mixers.
    if (&mixer->Description() == description.get()) return *mixer;
  }
  _mixers.push_back(std::make_unique<AudioMixer>(description));
  return *_mixers.back();
}

void AudioSystem::AfterLateUpdate(const FrameTime& time) {
  const float deltaTime = time.UnscaledDeltaTime();
  for (const auto& mixer : _mixers) mixer->Advance(deltaTime);
  for (const AudioVoiceId voice : _stops) _output->Stop(voice);
  _stops.clear();
  _sources.ForEach([this, deltaTime](AudioSource& source) { source.Advance(deltaTime, *this); });
  _output->EndFrame(deltaTime);
}

}  // namespace engine
