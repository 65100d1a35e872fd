#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

// Ends an effect's emission, at once or StopDeley seconds (scaled) later, letting its particles
// finish; bound by content to events.
class ParticleEmitStoper : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<ParticleEmitStoper>& type);

  float StopDeley = 0.5f;  // s

  void Awake() override;
  void StopEmmiting();
  void StopEmmitingDeleyed();

 private:
  engine::Routine StopDeleyed();

  engine::Ref<engine::ParticleSystem> _particles;
};
