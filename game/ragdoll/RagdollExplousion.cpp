/*
 * Collects the bodies under _parent in Start, then a routine waits for the delay and gives each a
 * single push directed away from _forcePoint.
 */
#include "game/ragdoll/RagdollExplousion.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

void RagdollExplousion::Start() {
  std::vector<Rigidbody*> bodies;
  if (_parent) _parent->GetComponentsInChildren(bodies, true);
  _rigidbodies.assign(bodies.begin(), bodies.end());
  StartRoutine(ApplyForce());
}

Routine RagdollExplousion::ApplyForce() {
  co_await WaitForSeconds(_applyDeley);
  if (!_forcePoint) co_return;
  for (const Ref<Rigidbody>& body : _rigidbodies) {
    Rigidbody* target = body.Get();
    // A body may have been destroyed during the delay; the others are still pushed.
    if (!target) continue;
    if (_changeParent) target->transform().SetParent(_targetParent.Get());
    // Normalized, so near and far bodies get the same force.
    const Vector3 away = Normalize(target->transform().Position() - _forcePoint->Position());
    // Force mode acts over one physics step and is divided by mass: 500 N on a 2 kg body over a
    // 0.02 s step adds 5 m/s, and half that at 4 kg.
    target->AddForce(away * _forceStreangth, ForceMode::Force);
  }
}

void RagdollExplousion::Describe(TypeBuilder<RagdollExplousion>& type) {
  type.Field("_parent", &RagdollExplousion::_parent)
      .Field("_forcePoint", &RagdollExplousion::_forcePoint)
      .Field("_forceStreangth", &RagdollExplousion::_forceStreangth)
      .Field("_applyDeley", &RagdollExplousion::_applyDeley)
      .Field("_targetParent", &RagdollExplousion::_targetParent)
      .Field("_changeParent", &RagdollExplousion::_changeParent);
}
