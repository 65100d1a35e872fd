#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/effects/WeaponEventListener.h"

namespace engine {
class ParticleSystem;
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace engine

// What a shot of a rifle-like weapon shows: a flash at the muzzle and, for _tracerTime, a bright
// streak from the muzzle to where the shot ended, thick enough to read from the level camera.
class ShotTracerFX : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<ShotTracerFX>& type);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  bool TracerShown() const;

 private:
  void HandleShot();
  void ShowTracer(bool shown);

  engine::Ref<WeaponObject> _weapon;
  WeaponEventListener<ShotTracerFX> _shotListener{&WeaponObject::OnShoot, &ShotTracerFX::HandleShot};
  engine::Ref<engine::ParticleSystem> _muzzleFlash;
  engine::Ref<engine::Renderer> _tracer;
  float _tracerTime = 0.06f;   // s
  float _tracerWidth = 0.07f;  // m
  float _tracerLeft = 0.0f;    // s
};
