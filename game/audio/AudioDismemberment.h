#pragma once

#include <memory>

#include "game/audio/AudioBehaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// The crack of a body part breaking off. The body's dismemberment binds each broken piece to
// HandleBodyPartBreaking; authored events may call it too.
class AudioDismemberment final : public AudioBehaviour {
 public:
  static void Describe(engine::TypeBuilder<AudioDismemberment>& type);

  void HandleBodyPartBreaking() { PlayOnce(_bodyPartBreakingSound); }

 protected:
  void Awake() override;

 private:
  std::shared_ptr<const AudioData> _bodyPartBreakingSound;
};
