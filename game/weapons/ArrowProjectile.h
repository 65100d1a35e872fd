#pragma once

#include "engine/core/Ref.h"
#include "game/weapons/ProjectileBehaviour.h"

namespace engine {
class Transform;
}

class EntityStats;

// A bolt that sticks into the actor it hit, stays on it until the pool hands it out again, and
// makes it bleed once more a moment after the hit.
class ArrowProjectile : public ProjectileBehaviour {
 public:
  static void Describe(engine::TypeBuilder<ArrowProjectile>& type);

  static constexpr float BleedDelay = 0.5f;  // s after sticking
  // How deep into the actor the arrow sits, as a share of the way to its surface.
  static constexpr float StickDepth = 0.9f;

  engine::Event<> OnHitEntity;
  // The actor the arrow last flew at has died.
  engine::Event<> OnEnemyDead;

  void Initialize(const ::ShootResult& result) override;
  void HandleParticleEnd() override;
  void HandleDeath();

  void OnDestroy() override;

 private:
  engine::Routine PlayBloodFX(engine::Ref<engine::Transform> target);
  void StopFollowing();

  engine::Ref<EntityStats> _targetStats;
};
