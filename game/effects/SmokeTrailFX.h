#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class ProjectileBehaviour;

namespace engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

// A projectile's smoke trail: it rides the projectile from each launch and is let go where the
// projectile ends, so the smoke fades out there while the projectile goes back to its pool.
class SmokeTrailFX : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<SmokeTrailFX>& type);

  void Start() override;
  void OnDestroy() override;

 private:
  void HandleProjectileStart(ProjectileBehaviour& projectile);
  void HandleProjectileEnd(ProjectileBehaviour& projectile);

  engine::Ref<ProjectileBehaviour> _projectile;
  engine::Ref<engine::ParticleSystem> _particles;
};
