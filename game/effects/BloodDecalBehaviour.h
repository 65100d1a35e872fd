#pragma once

#include <random>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/IPooledObject.h"

namespace engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

// A pooled blood decal: every spawn gives it a new size in its plane and replays its splash. The
// sizes come from the decal's own generator, so decals never change the game's random sequence
// and a seeded run plays out the same with or without them.
class BloodDecalBehaviour : public engine::Behaviour, public IPooledObject {
 public:
  static void Describe(engine::TypeBuilder<BloodDecalBehaviour>& type);

  static constexpr float MinScale = 1.0f;
  static constexpr float MaxScale = 1.75f;

  void OnObjectSpawn() override;

 private:
  engine::Ref<engine::ParticleSystem> _particles;
  std::minstd_rand _sizes;
};
