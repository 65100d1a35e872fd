#include "game/ragdoll/CustomPuppetController.h"

#include "engine/content/TypeBuilder.h"
#include "engine/physics/Puppet.h"
#include "engine/physics/PuppetBalance.h"

using namespace engine;

void CustomPuppetController::Start() { LoseBalance(); }

void CustomPuppetController::LoseBalance() {
  if (PuppetBalance* balance = _puppetBehaviour.Get()) balance->KillStart();
}

void CustomPuppetController::Describe(TypeBuilder<CustomPuppetController>& type) {
  type.Field("_puppet", &CustomPuppetController::_puppet)
      .Field("_puppetBehaviour", &CustomPuppetController::_puppetBehaviour)
      .Operation("LoseBalance", &CustomPuppetController::LoseBalance);
}
