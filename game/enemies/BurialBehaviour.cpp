/*
 * Buries the actor held in `_entity` once its stats report it dead. Awake gathers the bodies and
 * colliders, Update runs the delay and then lowers the actor frame by frame, and the health-reset
 * event restores the physics and re-arms the delay, so a reused actor can be buried again.
 */
#include "game/enemies/BurialBehaviour.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/EntityStats.h"

using namespace engine;

void BurialBehaviour::Awake() {
  _delayTimer = MyTimer(_deley);
  if (!_entity) return;
  _entity->GetComponentsInChildren(_colliders, true);
  _entity->GetComponentsInChildren(_rigidbodies, true);
}

void BurialBehaviour::OnEnable() {
  if (_entity) _entity->OnHealthReseted.Add(this, &BurialBehaviour::OnReset);
}

void BurialBehaviour::OnDisable() {
  if (_entity) _entity->OnHealthReseted.Remove(this, &BurialBehaviour::OnReset);
}

void BurialBehaviour::Update() {
  EntityStats* entity = _entity.Get();
  if (!entity || !entity->IsDead()) return;
  const float deltaTime = Time().DeltaTime();
  _delayTimer.Tick(deltaTime);
  if (!_delayTimer.Finished()) return;
  // Physics is switched on the first sinking frame alone, because `_finished` is set just below.
  // The flag therefore means that the sinking has begun, not that it is over.
  if (!_finished) SetPhysics(false);
  Transform& actor = entity->transform();
  // The goal is always 1 m below the current position, so the sinking has no end of its own; a
  // 0.02 s frame lowers the actor by 0.02 m.
  actor.SetPosition(MoveTowards(actor.Position(), actor.Position() - Vectors::Up, SinkSpeed * deltaTime));
  _finished = true;
}

void BurialBehaviour::OnReset() {
  _delayTimer = MyTimer(_deley);
  _finished = false;
  SetPhysics(true);
}

void BurialBehaviour::SetPhysics(bool enabled) {
  for (Rigidbody* body : _rigidbodies) body->SetIsKinematic(!enabled);
  // The actor's own colliders (its controller) are the actor's business: death switches them off.
  for (Collider* collider : _colliders) {
    if (&collider->gameObject() != &_entity->gameObject()) collider->SetIsTrigger(!enabled);
  }
}

void BurialBehaviour::Describe(TypeBuilder<BurialBehaviour>& type) {
  type.Field("_entity", &BurialBehaviour::_entity).Field("_deley", &BurialBehaviour::_deley);
}
