#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
template <class T>
class TypeBuilder;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Dismemberment {

// On a severed copy: when the copy first appears it leaves the body it was cut from (so the
// body's motion no longer carries it) and flies off with a push along its forward axis. List it
// after the copy's Rigidbody: the push needs the body already in physics.
class DismembermentPiecePhysics : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<DismembermentPiecePhysics>& type);

  engine::Ref<engine::Transform> Parent;  // where the copy goes; empty: the top of the scene
  engine::Vector3 ForceDirectionOffset{0.0f};
  float ForceStrength = 0.0f;  // N, over one physics step
  bool ChangeParent = true;

  void Awake() override;

 private:
  engine::Rigidbody* _rigidbody = nullptr;
};

}  // namespace Dismemberment
