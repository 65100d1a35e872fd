#pragma once

#include "engine/math/Vector.h"

// Lets melee weapons and ramming enemies knock an actor back without knowing its class.
class IHandleMeleeRecoil {
 public:
  virtual ~IHandleMeleeRecoil() = default;
  // `direction`'s length is the force (ControllerPhysics::AddForce).
  virtual void TakeRecoil(const engine::Vector3& direction) = 0;
};
