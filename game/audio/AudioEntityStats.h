#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/audio/AudioBehaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class EntityStats;

// An actor's hit and death sounds. With _resetParentOnDeath the sound's object leaves the actor
// as it dies, so the death sound plays out after the actor's object is switched off.
class AudioEntityStats final : public AudioBehaviour {
 public:
  static void Describe(engine::TypeBuilder<AudioEntityStats>& type);

  void HandleHit() { PlayOnce(_hitSound); }
  void HandleDeath();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<EntityStats> _entity;
  bool _resetParentOnDeath = false;
  std::shared_ptr<const AudioData> _hitSound;
  std::shared_ptr<const AudioData> _deathSound;
};
