/*
 * Turns the pool's spawn callback into a restart of the particle effect; with no _particles set it
 * does nothing.
 */
#include "game/core/PooledParticles.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"

void PooledParticles::Describe(engine::TypeBuilder<PooledParticles>& type) {
  type.Field("_particles", &PooledParticles::_particles);
}

void PooledParticles::OnObjectSpawn() {
  // Restart also plays, children included.
  if (_particles) _particles->Restart(true);
}
