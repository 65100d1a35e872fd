/*
 * Keeps two particle effects going while shots keep coming. Each shot starts whichever effect has
 * stopped and resets the timer; Update ticks the timer and ends both emissions when it finishes.
 */
#include "game/effects/MinigunFX.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/WeaponObject.h"

using namespace engine;

void MinigunFX::Describe(TypeBuilder<MinigunFX>& type) {
  type.Field("_weapon", &MinigunFX::_weapon).Field("_bulletFX", &MinigunFX::_bulletFX).Field("_smokeFX", &MinigunFX::_smokeFX);
}

void MinigunFX::Start() {
  _shotListener.Listen(*this, _weapon);
}

void MinigunFX::OnDestroy() {
  _shotListener.Stop();
}

void MinigunFX::HandleShot() {
  for (ParticleSystem* particles : {_bulletFX.Get(), _smokeFX.Get()}) {
    if (particles && particles->IsStopped()) particles->Play(true);
  }
  _stopTimer.Reset();
}

void MinigunFX::Update() {
  _stopTimer.Tick(Time().DeltaTime());
  ParticleSystem* bullets = _bulletFX.Get();
  ParticleSystem* smoke = _smokeFX.Get();
  const bool playing = (bullets && bullets->IsPlaying()) || (smoke && smoke->IsPlaying());
  // With nothing playing, a finished timer has no effect, so Stop isn't repeated every frame while
  // the gun is idle.
  if (!_stopTimer.Finished() || !playing) return;
  _stopTimer.Reset();
  for (ParticleSystem* particles : {bullets, smoke}) {
    if (particles) particles->Stop(true, ParticleStopBehavior::StopEmitting);
  }
}
