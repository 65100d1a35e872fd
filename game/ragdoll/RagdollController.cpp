/*
 * Maps named operations onto three separate settings of the puppet: whether it is enabled, its
 * mode and its state. Awake finds the puppet and collects the bodies and colliders below it, and
 * Start then puts the character under animation. The physics operations bypass the puppet and work
 * on the collected lists directly. Without a puppet, Awake logs an error and leaves the pointers
 * null and the lists empty, so each operation does nothing.
 */
#include "game/ragdoll/RagdollController.h"

#include "engine/animation/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Puppet.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Returns Refs instead of raw pointers, as the lists are kept for the component's lifetime and
// their entries are tested before each use.
template <class T>
std::vector<Ref<T>> AllBelow(const GameObject& root) {
  std::vector<T*> found;
  root.GetComponentsInChildren(found, true);
  return {found.begin(), found.end()};
}

}  // namespace

void RagdollController::Awake() {
  _master = GetComponent<engine::Puppet>();
  if (!_master) {
    Log::Error("RagdollController on '", gameObject().Name(), "': put it on the object of a Puppet");
    return;
  }
  // The puppet's bodies are made here at the latest, so the lists below hold them.
  _master->FixMusclePositions();
  _animator = GetComponentInChildren<Animator>(true);
  _puppetRB = AllBelow<Rigidbody>(gameObject());
  _puppetColliders = AllBelow<Collider>(gameObject());
}

// Left to Start because it needs the pointers that Awake fills.
void RagdollController::Start() { DisablePuppet(); }

void RagdollController::DisablePuppet() {
  if (_animator) _animator->SetEnabled(true);
  if (_master) _master->SetEnabled(false);
}

// The animator keeps running, since the puppet follows its pose.
void RagdollController::EnablePuppet() {
  if (_master) _master->SetEnabled(true);
}

void RagdollController::Kill() {
  if (!_master) return;
  // The mode is set as well as the state, so a puppet that DisableRagdoll had put in Disabled mode
  // still falls. A puppet that is not enabled needs EnablePuppet first.
  _master->SetMode(PuppetMode::Active);
  _master->SetState(PuppetState::Dead);
}

// Changes the mode alone: it neither enables the puppet component nor alters whether it is alive
// or dead.
void RagdollController::EnableRagdoll() {
  if (_master) _master->SetMode(PuppetMode::Active);
}

void RagdollController::DisableRagdoll() {
  if (_master) _master->SetMode(PuppetMode::Disabled);
}

// Sets the state alone, so the mode and the enabled flag stay as Kill and EnablePuppet left them.
void RagdollController::Respawn() {
  if (_master) _master->SetState(PuppetState::Alive);
}

void RagdollController::Resurrect() {
  if (_master) _master->Resurrect();
}

void RagdollController::EnablePhysics() { SetPhysics(true); }
void RagdollController::DisablePhysics() { SetPhysics(false); }

// Bodies and colliders switch together: simulated means non-kinematic bodies with solid colliders,
// otherwise kinematic bodies with triggers, which report overlaps but block nothing.
void RagdollController::SetPhysics(bool simulated) {
  for (const Ref<Rigidbody>& body : _puppetRB) {
    if (body) body->SetIsKinematic(!simulated);
  }
  for (const Ref<Collider>& collider : _puppetColliders) {
    if (collider) collider->SetIsTrigger(!simulated);
  }
}

// Stops the motion without touching the kinematic flags, so bodies that are still simulated start
// again from rest.
void RagdollController::ResetPhysics() {
  for (const Ref<Rigidbody>& body : _puppetRB) {
    if (!body) continue;
    body->SetVelocity(Vectors::Zero);
    body->SetAngularVelocity(Vectors::Zero);
  }
}

void RagdollController::Describe(TypeBuilder<RagdollController>& type) {
  // Only operations are exposed, no fields: the references come from the object's own hierarchy in
  // Awake.
  type.Operation("DisablePuppet", &RagdollController::DisablePuppet)
      .Operation("EnablePuppet", &RagdollController::EnablePuppet)
      .Operation("Kill", &RagdollController::Kill)
      .Operation("EnableRagdoll", &RagdollController::EnableRagdoll)
      .Operation("DisableRagdoll", &RagdollController::DisableRagdoll)
      .Operation("Respawn", &RagdollController::Respawn)
      .Operation("Resurrect", &RagdollController::Resurrect)
      .Operation("EnablePhysics", &RagdollController::EnablePhysics)
      .Operation("DisablePhysics", &RagdollController::DisablePhysics)
      .Operation("ResetPhysics", &RagdollController::ResetPhysics);
}
