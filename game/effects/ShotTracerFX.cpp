/*
 * Shows a shot as a muzzle flash and a stretched tracer that hides after a short countdown.
 * HandleShot reads the shot's ends from the weapon and poses the tracer; Update counts down and
 * hides it. A single tracer is reused, so a new shot moves it and renews its time.
 */
#include "game/effects/ShotTracerFX.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/weapons/WeaponObject.h"

using namespace engine;

void ShotTracerFX::Describe(TypeBuilder<ShotTracerFX>& type) {
  type.Field("_weapon", &ShotTracerFX::_weapon)
      .Field("_muzzleFlash", &ShotTracerFX::_muzzleFlash)
      .Field("_tracer", &ShotTracerFX::_tracer)
      .Field("_tracerTime", &ShotTracerFX::_tracerTime)
      .Field("_tracerWidth", &ShotTracerFX::_tracerWidth);
}

void ShotTracerFX::Start() {
  _shotListener.Listen(*this, _weapon);
  // The streak is placed in world space, free of the turning, scaled weapon.
  if (Renderer* tracer = _tracer.Get()) tracer->transform().SetParent(nullptr);
  ShowTracer(false);
}

void ShotTracerFX::OnDestroy() {
  _shotListener.Stop();
}

bool ShotTracerFX::TracerShown() const { return _tracer && _tracer->Enabled(); }

void ShotTracerFX::ShowTracer(bool shown) {
  if (Renderer* tracer = _tracer.Get()) tracer->SetEnabled(shown);
}

void ShotTracerFX::HandleShot() {
  if (ParticleSystem* flash = _muzzleFlash.Get()) flash->Restart();
  Renderer* tracer = _tracer.Get();
  const WeaponObject* weapon = _weapon.Get();
  if (!tracer || !weapon) return;
  // The weapon must have filled ShootResult before it raises OnShoot.
  const Vector3 start = weapon->ShootResult.StartPoint;
  const Vector3 end = weapon->ShootResult.EndPoint;
  const float length = Distance(start, end);
  // With its ends under a millimetre apart, a shot gives no usable direction to look along.
  if (length < 1e-3f) return;
  // Centred on the midpoint and stretched along z: from z = 0 to z = 8 it sits at 4 with scale 8.
  tracer->transform().SetPositionAndRotation((start + end) * 0.5f, LookRotation(end - start));
  tracer->transform().SetLocalScale({_tracerWidth, _tracerWidth, length});
  ShowTracer(true);
  _tracerLeft = _tracerTime;
}

void ShotTracerFX::Update() {
  if (_tracerLeft <= 0.0f) return;
  _tracerLeft -= Time().DeltaTime();
  if (_tracerLeft <= 0.0f) ShowTracer(false);
}
