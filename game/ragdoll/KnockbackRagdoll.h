#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
template <class T>
class TypeBuilder;
class GameObject;
class Rigidbody;
}  // namespace engine

class EntityBehaviour;
class EntityStats;
class RagdollController;

// Turns its actor's death into a ragdoll fall: the puppet goes limp and every body is thrown away
// from the killer, faster for weapons with a strong knock-back.
class KnockbackRagdoll : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<KnockbackRagdoll>& type);

  static constexpr float ForceStrength = 3.0f;  // m/s given to every body, before the weapon's factor

  void ProcessDeath();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  engine::Routine ProcessingDeath();
  // Listens to the actor's death once, however often it is enabled or started.
  void ListenToDeath();
  // The knock-back factor of the weapon the attacker holds; 1 for an attacker that does not shoot.
  static float KnockbackOf(const EntityBehaviour* attacker);

  engine::Ref<RagdollController> _ragdollController;
  engine::Ref<EntityBehaviour> _entity;
  engine::Ref<engine::GameObject> _ragdollParent;
  engine::Vector3 _offset{0.0f};  // m: shifts the point the bodies are pushed away from
  std::vector<engine::Ref<engine::Rigidbody>> _bodiesToKnockback;
  engine::Ref<EntityStats> _listenedStats;  // whose OnDied calls ProcessDeath, if any
};
