#pragma once

namespace engine {
class World;
}

namespace app {

// What a long run holds at a moment, to show that it does not grow: the process's resident memory
// and open file descriptors (zero where the system does not tell), and the world's objects.
struct ProcessResources {
  long residentKb = 0;
  int openFiles = 0;
  int objects = 0;

  static ProcessResources Measure(const engine::World& world);
};

}  // namespace app
