#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class DamageNumbersManager;
class EntityStats;

namespace engine {
class CharacterController;
template <class T>
class TypeBuilder;
}  // namespace engine

// Pops a damage number over the top of its actor's capsule at every hit (its _entity, or the actor
// above it when unset).
class DamageNumbersSpawner : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<DamageNumbersSpawner>& type);

  void Start() override;
  void OnDestroy() override;

 private:
  void HandleDamage();

  engine::Ref<EntityStats> _entity;
  engine::Ref<DamageNumbersManager> _manager;
  engine::Ref<engine::CharacterController> _controller;
};
