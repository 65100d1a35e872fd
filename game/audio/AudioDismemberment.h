#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/audio/AudioBehaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Dismemberment {
class DismembermentBehaviour;
}

// The crack of a body part breaking off, for each piece the body's dismemberment breaks.
class AudioDismemberment final : public AudioBehaviour {
 public:
  static void Describe(engine::TypeBuilder<AudioDismemberment>& type);

  void HandleBodyPartBreaking() { PlayOnce(_bodyPartBreakingSound); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<Dismemberment::DismembermentBehaviour> _dismemberment;
  std::shared_ptr<const AudioData> _bodyPartBreakingSound;
};
