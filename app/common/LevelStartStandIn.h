#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class World;
}

namespace app {

// The levels have no start screen yet: whichever way a level scene opens (from the command line
// or from the main menu's START), its run starts as if its start control had been pressed. Lives
// on an object that survives scene changes.
class LevelStartStandIn : public engine::Behaviour {
 public:
  // The stand-in of this world, made on first call.
  static LevelStartStandIn& Of(engine::World& world);
  // Starts the open level's run if it has not started.
  static void StartOpenLevel();

  void Update() override { StartOpenLevel(); }
};

}  // namespace app
