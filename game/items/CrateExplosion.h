#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Rigidbody;
}

// Scatters the pieces of a broken crate: every rigid body below it turns dynamic, is thrown out
// from the crate's position and set spinning, and the crate goes away a little later.
class CrateExplosion : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<CrateExplosion>& type);

  static constexpr float UpwardsModifier = 1.0f;  // m the blast's centre lies below the crate
  static constexpr float MinTorqueShare = 0.2f;

  void Explode();

  void Awake() override;
  void Start() override;

 private:
  engine::Routine Remove();
  void Throw(engine::Rigidbody& body) const;

  float _force = 30.0f;        // N·s at the blast's centre, falling to 0 at _radius
  float _radius = 2.0f;        // m
  float _torqueForce = 30.0f;  // angular impulse per axis, on a unit inertia
  float _disableTime = 3.0f;   // s from the blast to the crate's removal
  bool _explodeOnStart = false;
  bool _destroyOnFinish = true;
  std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;  // below it, inactive ones too
};
