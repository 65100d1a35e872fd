#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Animator;
class Collider;
class Puppet;
class Rigidbody;
}  // namespace engine

// The game's switches over the puppet of one character, kept on the puppet's own object. The
// character starts purely animated; a death turns the puppet on and makes it limp.
class RagdollController : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<RagdollController>& type);

  engine::Puppet* Puppet() const { return _master; }

  // The animation drives the character again and the puppet's bodies leave physics.
  void DisablePuppet();
  void EnablePuppet();
  void Kill();
  void EnableRagdoll();
  void DisableRagdoll();
  void Respawn();
  void Resurrect();
  void EnablePhysics();
  void DisablePhysics();
  void ResetPhysics();

  void Awake() override;
  void Start() override;

 private:
  void SetPhysics(bool simulated);

  engine::Puppet* _master = nullptr;
  engine::Animator* _animator = nullptr;  // what the puppet follows
  std::vector<engine::Ref<engine::Rigidbody>> _puppetRB;
  std::vector<engine::Ref<engine::Collider>> _puppetColliders;
};
