/*
 * Subscribes to the actor's death, and on that event starts a routine that switches the puppet on,
 * waits a frame and then gives each collected body the same velocity. The subscription is tried in
 * both OnEnable and Start and undone in OnDisable, with _listenedStats recording whether it is in
 * place. The bodies are gathered once in Start, so a death before that pushes none.
 */
#include "game/ragdoll/KnockbackRagdoll.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/EntityBehaviour.h"
#include "game/actors/EntityStats.h"
#include "game/ragdoll/RagdollController.h"
#include "game/weapons/ShootingBehaviour.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/WeaponObject.h"

using namespace engine;

void KnockbackRagdoll::OnEnable() { ListenToDeath(); }

void KnockbackRagdoll::Start() {
  // The actor's stats may have been unknown at the first OnEnable (its object woke later).
  ListenToDeath();
  std::vector<Rigidbody*> bodies;
  if (_ragdollParent) _ragdollParent->GetComponentsInChildren(bodies, true);
  _bodiesToKnockback.assign(bodies.begin(), bodies.end());
}

void KnockbackRagdoll::OnDisable() {
  // Removed from the stats object that was subscribed to, not from whatever _entity holds now.
  if (EntityStats* stats = _listenedStats.Get()) stats->OnDied.Remove(this, &KnockbackRagdoll::ProcessDeath);
  // Clearing this lets the next OnEnable subscribe again.
  _listenedStats = nullptr;
}

void KnockbackRagdoll::ListenToDeath() {
  // At most once while enabled: attached twice, one death would throw the bodies twice as hard.
  if (_listenedStats || !_entity || !_entity->Stats()) return;
  _listenedStats = _entity->Stats();
  _listenedStats->OnDied.Add(this, &KnockbackRagdoll::ProcessDeath);
}

void KnockbackRagdoll::ProcessDeath() {
  if (gameObject().ActiveInHierarchy()) StartRoutine(ProcessingDeath());
}

Routine KnockbackRagdoll::ProcessingDeath() {
  if (_ragdollController) {
    // The puppet is enabled first because Kill changes only its mode and state, not whether it is
    // enabled.
    _ragdollController->EnablePuppet();
    _ragdollController->Kill();
  }
  co_await NextFrame();
  // The actor may have gone during the wait, so the reference is tested again.
  if (!_entity) co_return;
  const Transform& actor = _entity->transform();
  const EntityBehaviour* attacker = _entity->Stats() ? _entity->Stats()->LastAttack().Attacker() : nullptr;
  const Vector3 direction = attacker ? attacker->transform().Position() - actor.Position() : actor.Forward();
  // One metre from the actor toward the attacker, then shifted by _offset. With the attacker
  // toward +z and no offset, the bodies fly toward -z; an offset of (0, -1, 0) makes the direction
  // (0, 0.71, -0.71), which lifts them as well. The attacker's distance has no effect, and without
  // an attacker the actor is thrown backward.
  const Vector3 pushPoint = actor.Position() + Normalize(direction) + _offset;
  const Vector3 velocity = Normalize(actor.Position() - pushPoint) * (ForceStrength * KnockbackOf(attacker));
  for (const Ref<Rigidbody>& body : _bodiesToKnockback) {
    // VelocityChange ignores mass, so light and heavy limbs start at the same speed and the body
    // moves off as a whole.
    if (body) body->AddForce(velocity, ForceMode::VelocityChange);
  }
}

float KnockbackRagdoll::KnockbackOf(const EntityBehaviour* attacker) {
  const ShootingBehaviour* shooting = attacker ? attacker->GetComponent<ShootingBehaviour>() : nullptr;
  const WeaponObject* weapon = shooting ? shooting->Weapon() : nullptr;
  // An attacker with empty hands also counts as 1, as does a death without an attacker.
  return weapon ? weapon->Data().KnockbakStrength() : 1.0f;
}

void KnockbackRagdoll::Describe(TypeBuilder<KnockbackRagdoll>& type) {
  type.Field("_ragdollController", &KnockbackRagdoll::_ragdollController)
      .Field("_entity", &KnockbackRagdoll::_entity)
      .Field("_ragdollParent", &KnockbackRagdoll::_ragdollParent)
      .Field("_offset", &KnockbackRagdoll::_offset)
      .Operation("ProcessDeath", &KnockbackRagdoll::ProcessDeath);
}
