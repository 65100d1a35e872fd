/*
 * Stops the emission of the particle system on its own object. The immediate and the delayed call
 * both end in StopEmmiting, which does nothing without a particle system.
 */
#include "game/effects/ParticleEmitStoper.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

void ParticleEmitStoper::Describe(TypeBuilder<ParticleEmitStoper>& type) {
  type.Field("StopDeley", &ParticleEmitStoper::StopDeley)
      .Operation("StopEmmiting", &ParticleEmitStoper::StopEmmiting)
      .Operation("StopEmmitingDeleyed", &ParticleEmitStoper::StopEmmitingDeleyed);
}

void ParticleEmitStoper::Awake() { _particles = GetComponent<ParticleSystem>(); }

void ParticleEmitStoper::StopEmmiting() {
  if (ParticleSystem* particles = _particles.Get()) particles->Stop(true, ParticleStopBehavior::StopEmitting);
}

void ParticleEmitStoper::StopEmmitingDeleyed() {
  // On an inactive object the request is dropped, not kept for later.
  if (gameObject().ActiveInHierarchy()) StartRoutine(StopDeleyed());
}

Routine ParticleEmitStoper::StopDeleyed() {
  co_await WaitForSeconds(StopDeley);
  StopEmmiting();
}
