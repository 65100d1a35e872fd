/*
 * Passes the end of the late update on to each listed puppet.
 */
#include "engine/physics/PuppetSystem.h"

#include "engine/physics/Puppet.h"

namespace engine {

void PuppetSystem::AfterLateUpdate(const FrameTime& /*time*/) {
  _puppets.ForEach([](Puppet& puppet) { puppet.AfterAnimation(); });
}

}  // namespace engine
