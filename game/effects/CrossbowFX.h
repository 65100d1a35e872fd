#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/effects/WeaponEventListener.h"

namespace engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

// The crossbow's release, replayed from its start at every bolt: the main one and each side bolt.
class CrossbowFX : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<CrossbowFX>& type);

  void Awake() override;
  void OnDestroy() override;

 private:
  void HandleShot();

  engine::Ref<engine::ParticleSystem> _shootParticles;
  engine::Ref<WeaponObject> _crossbow;
  WeaponEventListener<CrossbowFX> _shotListener{&WeaponObject::OnShoot, &CrossbowFX::HandleShot};
};
