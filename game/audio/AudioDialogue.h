#pragma once

#include <memory>

#include "game/audio/AudioBehaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// The sounds of a dialogue box opening and closing, played by authored events.
class AudioDialogue final : public AudioBehaviour {
 public:
  static void Describe(engine::TypeBuilder<AudioDialogue>& type);

  void PlayInSound() { PlayOnce(_inSound); }
  void PlayOutSound() { PlayOnce(_outSound); }

 protected:
  void Awake() override;

 private:
  std::shared_ptr<const AudioData> _inSound;
  std::shared_ptr<const AudioData> _outSound;
};
