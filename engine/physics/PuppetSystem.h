#pragma once

#include "engine/core/LiveList.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Puppet;

// The world's live puppets. After the animation system has posed the rigs, each puppet takes the
// pose as its target and, while active, shows its bodies in place of it.
class PuppetSystem final : public WorldSystem {
 public:
  void Add(Puppet& puppet) { _puppets.Add(puppet); }
  void Remove(Puppet& puppet) { _puppets.Remove(puppet); }

  void AfterLateUpdate(const FrameTime& time) override;

 private:
  LiveList<Puppet> _puppets;
};

}  // namespace engine
