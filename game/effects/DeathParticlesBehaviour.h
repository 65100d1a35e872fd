#pragma once

#include "engine/content/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class EntityStats;

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// A burst where an actor dies, thrown the way the actor faced.
class DeathParticlesBehaviour : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<DeathParticlesBehaviour>& type);

  void Start() override;
  void OnDestroy() override;

 private:
  void HandleDeath();

  engine::Ref<EntityStats> _stats;
  engine::TemplateRef _deathParticles;
};
