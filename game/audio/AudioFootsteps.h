#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/audio/AudioBehaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class FootstepsReader;

// A footstep sound for each step its reader finds. Set up before the first frame rather than at
// creation, once the reader has found its animator.
class AudioFootsteps final : public AudioBehaviour {
 public:
  static void Describe(engine::TypeBuilder<AudioFootsteps>& type);

  void HandleStep() { PlayOnce(_footStepSound); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<FootstepsReader> _reader;
  std::shared_ptr<const AudioData> _footStepSound;
};
