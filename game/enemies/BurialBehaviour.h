#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/MyTimer.h"

namespace engine {
class Collider;
class Rigidbody;
template <class T>
class TypeBuilder;
}  // namespace engine

class EntityStats;

// Sinks a dead body into the ground: `_deley` seconds after the death its physics goes (bodies
// kinematic, colliders below the actor triggers) and it sinks at 1 m/s until the actor switches
// itself off. A health reset makes the body solid again.
class BurialBehaviour : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<BurialBehaviour>& type);

  static constexpr float SinkSpeed = 1.0f;  // m/s

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  bool Finished() const { return _finished; }

 private:
  void OnReset();
  void SetPhysics(bool enabled);

  engine::Ref<EntityStats> _entity;
  float _deley = 2.0f;  // s after death before the sinking starts
  std::vector<engine::Collider*> _colliders;
  std::vector<engine::Rigidbody*> _rigidbodies;
  MyTimer _delayTimer;
  bool _finished = false;
};
