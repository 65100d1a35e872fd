#pragma once

#include <memory>

#include "game/audio/AudioBehaviour.h"

namespace engine {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace engine

// The thud of a falling cannibal reaching the ground: its object carries a trigger volume where
// the cannibals land. Only a cannibal still lying as a puppet sounds; one that has stood up and
// walks through the volume is silent.
class AudioFallingCannibal final : public AudioBehaviour {
 public:
  static void Describe(engine::TypeBuilder<AudioFallingCannibal>& type);

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Awake() override;

 private:
  std::shared_ptr<const AudioData> _fallSound;
};
