#pragma once

#include <initializer_list>
#include <memory>

#include "engine/core/Behaviour.h"
#include "game/audio/AudioController.h"

struct AudioData;

// The base of the small sound components: each plays through the audio source of its own object,
// with a sound player hosted by itself, so its sounds stop with it and its rate limits run on it.
class AudioBehaviour : public engine::Behaviour {
 public:
  AudioBehaviour();
  ~AudioBehaviour() override;

 protected:
  // Makes the sound player and registers `sounds`. Without an audio source on the object the
  // component stays silent after one log line naming the object.
  void CreateController(std::initializer_list<const std::shared_ptr<const AudioData>*> sounds);
  // Does nothing before CreateController or without an audio source.
  void PlayOnce(const std::shared_ptr<const AudioData>& sound);
  AudioController* Controller() { return _controller.get(); }
  // Lets a sound that has just started outlive the object it belongs to (a pickup that hides
  // itself, an actor switched off after death).
  void DetachFromParent();

 private:
  std::unique_ptr<AudioController> _controller;
};
