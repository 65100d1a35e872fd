#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/audio/AudioBehaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class ProjectileBehaviour;

// A projectile's sounds: its launch, and at its end a hit or a miss.
//
// It listens to `_projectile`, by default the projectile on its own object (which also carries
// the AudioSource); an end whose shot result has a hit object sounds as a hit, any other as a
// miss. Pooled projectiles keep the binding across their reuse.
class AudioProjectile final : public AudioBehaviour {
 public:
  static void Describe(engine::TypeBuilder<AudioProjectile>& type);

  void HandleStart(ProjectileBehaviour& projectile);
  void HandleEnd(ProjectileBehaviour& projectile);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<ProjectileBehaviour> _projectile;
  std::shared_ptr<const AudioData> _startSound;
  std::shared_ptr<const AudioData> _hitEnemySound;
  std::shared_ptr<const AudioData> _missSound;
};
