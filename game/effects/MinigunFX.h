#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/MyTimer.h"
#include "game/effects/WeaponEventListener.h"

namespace engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

// The minigun's stream of bullets and barrel smoke: running while shots come less than
// StopSeconds apart, their emission ended (live particles finishing) after a longer pause.
class MinigunFX : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<MinigunFX>& type);

  static constexpr float StopSeconds = 0.3f;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void HandleShot();

  engine::Ref<WeaponObject> _weapon;
  WeaponEventListener<MinigunFX> _shotListener{&WeaponObject::OnShoot, &MinigunFX::HandleShot};
  engine::Ref<engine::ParticleSystem> _bulletFX;
  engine::Ref<engine::ParticleSystem> _smokeFX;
  MyTimer _stopTimer{StopSeconds, 0.0f, true};
};
