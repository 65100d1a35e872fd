/*
 * Scales a list of objects by how far the gun is through its fire delay. A shot resets the watch;
 * Update ticks it and evaluates every curve at the resulting fraction.
 */
#include "game/effects/TeslaFX.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/weapons/TeslaWeaponObject.h"
#include "game/weapons/WeaponData.h"

using namespace engine;

void TeslaFX::ParticlesFX::Describe(TypeBuilder<ParticlesFX>& type) {
  type.Field("Particle", &ParticlesFX::Particle)
      .Field("ScaleCurve", &ParticlesFX::ScaleCurve)
      .Field("Size", &ParticlesFX::Size);
}

void TeslaFX::Describe(TypeBuilder<TeslaFX>& type) {
  type.Field("_scaleableParticles", &TeslaFX::_scaleableParticles).Field("_tesla", &TeslaFX::_tesla);
}

void TeslaFX::Awake() {
  _shotListener.Listen(*this, _tesla);
}

void TeslaFX::OnDestroy() {
  _shotListener.Stop();
}

void TeslaFX::HandleShot() { _watch.Reset(); }

void TeslaFX::Update() {
  const TeslaWeaponObject* tesla = _tesla.Get();
  if (!tesla) return;
  _watch.Tick(Time().DeltaTime());
  // With a delay of 0.5 s, 0.2 s after a shot gives 0.4; from 0.5 s on it stays at 1.
  const float t = Mathf::InverseLerp(0.0f, tesla->Data().FireRate(), _watch.Time());
  for (const ParticlesFX& fx : _scaleableParticles) {
    GameObject* particle = fx.Particle.Get();
    if (particle) particle->transform().SetLocalScale(Vector3(fx.Size * fx.ScaleCurve.Evaluate(t)));
  }
}
