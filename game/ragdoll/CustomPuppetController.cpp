/*
 * Passes each request to lose balance on to the puppet's balance behaviour, and makes one such
 * request itself in Start.
 */
#include "game/ragdoll/CustomPuppetController.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Puppet.h"
#include "engine/physics/PuppetBalance.h"

using namespace engine;

void CustomPuppetController::Start() { LoseBalance(); }

// Resolved anew on each call; when no balance behaviour is found, the call does nothing.
void CustomPuppetController::LoseBalance() {
  // Without an authored balance behaviour, the one beside the puppet.
  PuppetBalance* balance = _puppetBehaviour ? _puppetBehaviour.Get()
                           : _puppet       ? _puppet->GetComponent<PuppetBalance>()
                                           : nullptr;
  if (balance) balance->KillStart();
}

void CustomPuppetController::Describe(TypeBuilder<CustomPuppetController>& type) {
  // Registering the operation is what lets authored events call LoseBalance by name.
  type.Field("_puppet", &CustomPuppetController::_puppet)
      .Field("_puppetBehaviour", &CustomPuppetController::_puppetBehaviour)
      .Operation("LoseBalance", &CustomPuppetController::LoseBalance);
}
