#pragma once

#include "engine/content/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class EntityStats;

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// Leaves a blood decal on the ground under an actor where it dies: a ray down at most
// MaxDistance metres onto the "Solid" layer; nothing when the ground is farther.
class EntityBloodDecals : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<EntityBloodDecals>& type);

  static constexpr float MaxDistance = 10.0f;  // m

  void Start() override;
  void OnDestroy() override;

 private:
  void HandleDeath();

  engine::Ref<EntityStats> _stats;
  engine::TemplateRef _decal;
  float _offsetHeight = 0.02f;  // m above the ground, so the decal never sinks into it
};
