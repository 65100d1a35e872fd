/*
 * Detaches a severed copy from its body and pushes it away, all within Awake, so the push is given
 * once. The fields set the new parent, the bend in the direction and the strength.
 */
#include "game/dismemberment/DismembermentPiecePhysics.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace Dismemberment {

void DismembermentPiecePhysics::Awake() {
  _rigidbody = GetComponent<Rigidbody>();
  // Done before the Rigidbody check, so a copy without one still leaves the body.
  if (ChangeParent) transform().SetParent(Parent.Get());
  if (!_rigidbody) {
    Log::Error("DismembermentPiecePhysics on '", gameObject().Name(), "': the severed copy needs a Rigidbody");
    return;
  }
  // Normalizing lets the offset bend the direction without changing the strength: forward (0, 0,
  // 1) with offset (0, 1, 0) pushes along about (0, 0.71, 0.71).
  _rigidbody->AddForce(Normalize(transform().Forward() + ForceDirectionOffset) * ForceStrength, ForceMode::Force);
}

void DismembermentPiecePhysics::Describe(TypeBuilder<DismembermentPiecePhysics>& type) {
  type.Field("Parent", &DismembermentPiecePhysics::Parent)
      .Field("ForceDirectionOffset", &DismembermentPiecePhysics::ForceDirectionOffset)
      .Field("ForceStrength", &DismembermentPiecePhysics::ForceStrength)
      .Field("ChangeParent", &DismembermentPiecePhysics::ChangeParent);
}

}  // namespace Dismemberment
