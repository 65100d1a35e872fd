/*
 * Builds a component's sound player on its object's audio source and routes one-shot plays through
 * it.
 */
#include "game/audio/AudioBehaviour.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/audio/AudioData.h"

AudioBehaviour::AudioBehaviour() = default;
AudioBehaviour::~AudioBehaviour() = default;

void AudioBehaviour::CreateController(std::initializer_list<const std::shared_ptr<const AudioData>*> sounds) {
  auto* source = GetComponent<engine::AudioSource>();
  if (!source) {
    engine::Log::Error("'", gameObject().Name(), "': its sound component needs an AudioSource on the same object");
    return;
  }
  _controller = std::make_unique<AudioController>(*source, *this);
  // The player keeps raw pointers, so the component's shared pointers must keep the assets alive;
  // AddClip skips null ones.
  for (const auto* sound : sounds) _controller->AddClip(sound->get());
}

void AudioBehaviour::PlayOnce(const std::shared_ptr<const AudioData>& sound) {
  // No controller means no audio source was found, or Awake has not made one yet.
  if (_controller) _controller->PlayClipOnce(sound.get());
}

void AudioBehaviour::DetachFromParent() { transform().SetParent(nullptr); }
