#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/effects/WeaponEventListener.h"

namespace engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

// The railgun's charge, replayed from its start at every announced shot.
class RailgunFX : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<RailgunFX>& type);

  void Start() override;
  void OnDestroy() override;

 private:
  void HandlePreShoot();

  engine::Ref<WeaponObject> _weapon;
  WeaponEventListener<RailgunFX> _preShotListener{&WeaponObject::OnPreShoot, &RailgunFX::HandlePreShoot};
  engine::Ref<engine::ParticleSystem> _chargeFX;
};
