#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/audio/AudioController.h"

namespace engine {
class AudioSource;
template <class T>
class TypeBuilder;
}  // namespace engine

struct AudioData;

// A menu scene's music, which carries on across menu scenes where the last one stopped: the
// position is shared by every instance and outlives the scenes.
class AudioMusic final : public engine::Behaviour {
 public:
  static inline float LastTime = 0.0f;  // s into the menu music

  AudioMusic();
  ~AudioMusic() override;

  static void Describe(engine::TypeBuilder<AudioMusic>& type);

  // From now on this instance no longer records the position, and the next menu starts afresh.
  void ResetMusic();

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::AudioSource> _source;
  std::unique_ptr<AudioController> _audio;
  std::shared_ptr<const AudioData> _music;
  bool _reseted = false;
};
