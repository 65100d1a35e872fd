#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/IPooledObject.h"

namespace engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

// The ready-made pooled particle effect: every spawn replays it from its beginning.
class PooledParticles : public engine::Behaviour, public IPooledObject {
 public:
  static void Describe(engine::TypeBuilder<PooledParticles>& type);

  void OnObjectSpawn() override;

 private:
  engine::ParticleSystem* _particles = nullptr;
};
