#pragma once

#include <string>

namespace engine {
class World;
}

namespace app {

// Who steers a run: it feeds the world's pointer and presses buttons before each frame, as a
// person would, so the game logic cannot tell it from a finger. The simulator and the desktop's
// screenshots take one by name (--player); the desktop window uses the mouse while the driver
// leaves the pointer alone.
class PlayerDriver {
 public:
  virtual ~PlayerDriver() = default;

  // Before every frame is stepped, with the length of that frame.
  virtual void BeforeFrame(engine::World& world, float deltaTime) = 0;
  // Whether it feeds the pointer (a front end then feeds none of its own).
  virtual bool SteersPointer() const = 0;
  // A line for the run's report; empty when it has nothing to tell.
  virtual std::string Summary() const { return {}; }
};

}  // namespace app
