/*
 * Prepares a decal each time it is spawned. One random draw sets both x and y, so the decal grows
 * without being stretched, while z stays at 1.
 */
#include "game/effects/BloodDecalBehaviour.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

void BloodDecalBehaviour::Describe(TypeBuilder<BloodDecalBehaviour>& type) {
  type.Field("_particles", &BloodDecalBehaviour::_particles);
}

void BloodDecalBehaviour::OnObjectSpawn() {
  const float scale = std::uniform_real_distribution<float>(MinScale, MaxScale)(_sizes);
  transform().SetLocalScale({scale, scale, 1.0f});
  if (ParticleSystem* particles = _particles.Get()) particles->Restart();
}
